// The plain texts of the application's tables, written in UTF-8 and stored
// in code page 437. Only the build reads them: the program holds the
// enciphered forms that text_tables.cpp makes from them.
#pragma once

#include <array>
#include <string_view>

namespace lm::plain {

// The left panel: a heart in yellow on cyan, hollow where the digits of the
// love pyramid land (rows 10 to 20, columns 11 to 35 of the screen).
// clang-format off
inline constexpr std::array<std::string_view, 17> kDecorLines = {
    "░░░░░░████████░░░░░░░░░████████░░░░░░",
    "░░░███        ███░░░███        ███░░░",
    "░░█    T R U E   █░█    L O V E   █░░",
    "░█                █                █░",
    "░█                                 █░",
    "░░██                             ██░░",
    "░░░░█                           █░░░░",
    "░░░░░██                       ██░░░░░",
    "░░░░░░░█                     █░░░░░░░",
    "░░░░░░░░█                   █░░░░░░░░",
    "░░░░░░░░░██               ██░░░░░░░░░",
    "░░░░░░░░░░░█             █░░░░░░░░░░░",
    "░░░░░░░░░░░░█           █░░░░░░░░░░░░",
    "░░░░░░░░░░░░░██       ██░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░█     █░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░██ ██░░░░░░░░░░░░░░░░",
    "░░░░░░░░░░░░░░░░░░█░░░░░░░░░░░░░░░░░░",
};
// clang-format on

// Under the name fields: how to use the form.
inline constexpr std::array<std::string_view, 4> kNoteLines = {
    "Enter/F10: hitung cintanya ",
    "Tab, panah: pindah kolom   ",
    "Ctrl-Y: hapus, Ins: timpa  ",
    "F1: bantuan  Esc: keluar   ",
};

inline constexpr std::array<std::string_view, 10> kHelpLines = {
    "LOVEMETER menebak kadar cinta dua insan dari nama.  ",
    "Huruf T, R, U, E, L, O, V dan E pada kedua nama     ",
    "dihitung, lalu dijumlah berpasangan (modulo 10)     ",
    "sampai tersisa dua angka: itulah persen cintamu.    ",
    "                                                    ",
    "Enter   : ke kolom berikut / hitung di kolom akhir  ",
    "F10     : langsung hitung    Tab, panah: pindah     ",
    "Ins     : sisip atau timpa   Ctrl-Y    : hapus      ",
    "Esc     : batal dan keluar   F1        : bantuan    ",
    "Hasilnya cuma hiburan, jangan dimasukkan ke hati!   ",
};

inline constexpr std::string_view kDefaultName1 = "Rangga Pratama Adi";

// The second field starts with one of these, drawn at random; the ninth
// also changes the first field to kReplacementName.
inline constexpr std::array<std::string_view, 9> kNameCandidates = {
    "Dian Kartika Sari",   "Putri Ayu Lestari", "Ratna Wulandari",   "Melati",
    "Kirana Larasati",     "Anggun Maharani",   "Nadia Putri Utami", "Sekar Arum",
    "Jodoh Yang Tertunda",
};

inline constexpr std::string_view kReplacementName = "Jomlo";

}  // namespace lm::plain
