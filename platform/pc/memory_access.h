// The program's direct access to the emulated PC's memory, as a real-mode
// program reads and writes segment:offset. Every access costs the modelled
// PC its time, and reading the keyboard buffer's head or tail or the tick
// count is a poll point.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc {

uint8_t PeekByte(uint16_t segment, uint16_t offset);
void PokeByte(uint16_t segment, uint16_t offset, uint8_t value);
uint16_t PeekWord(uint16_t segment, uint16_t offset);
void PokeWord(uint16_t segment, uint16_t offset, uint16_t value);
// Block moves between the program's own memory and the emulated PC's.
void MoveFromPc(uint16_t segment, uint16_t offset, uint8_t* destination, std::size_t count);
void MoveToPc(uint16_t segment, uint16_t offset, const uint8_t* source, std::size_t count);
// A block move within the emulated PC's memory (overlapping runs allowed).
void MoveWithinPc(uint16_t segment, uint16_t from, uint16_t to, std::size_t count);

}  // namespace pc
