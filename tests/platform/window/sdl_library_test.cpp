#include "platform/window/sdl_library.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

TEST(SdlLibrary, LoadsEveryFunctionTheWindowCalls) {
  std::string error;
  const SdlLibrary* sdl = SharedSdlLibrary(&error);
  ASSERT_NE(sdl, nullptr) << error;
#define LOVEMETER_EXPECT_LOADED(name) EXPECT_NE(sdl->name, nullptr) << "SDL_" #name;
  LOVEMETER_SDL_FUNCTIONS(LOVEMETER_EXPECT_LOADED)
  // The SDL the build's headers come from has the newer ones too.
  LOVEMETER_SDL_OPTIONAL_FUNCTIONS(LOVEMETER_EXPECT_LOADED)
#undef LOVEMETER_EXPECT_LOADED
  // The table's functions are the library's own: the same error text SDL
  // keeps for this thread.
  SDL_SetError("set through the linked library");
  EXPECT_STREQ(sdl->GetError(), "set through the linked library");
  EXPECT_EQ(SharedSdlLibrary(&error), sdl);
}

TEST(SdlLibrary, AMissingLibraryNamesThePackageThatBringsIt) {
  std::string error;
  EXPECT_EQ(LoadSdlLibrary("libSDL2-absent.so.0", &error), nullptr);
  EXPECT_NE(error.find("cannot open a window"), std::string::npos) << error;
  EXPECT_NE(error.find("libsdl2-2.0-0"), std::string::npos) << error;
  EXPECT_NE(error.find("libSDL2-absent.so.0"), std::string::npos) << error;
}

TEST(SdlLibrary, ALibraryWithoutTheFunctionsIsRefused) {
  // The C library loads, but holds none of SDL's functions.
  std::string error;
  EXPECT_EQ(LoadSdlLibrary("libc.so.6", &error), nullptr);
  EXPECT_NE(error.find("has no SDL_"), std::string::npos) << error;
}

}  // namespace
}  // namespace pc
