#pragma once
// SDL2_mixer, loaded at run time rather than linked: the library and the thirty-odd it pulls in
// (FluidSynth, GLib, JACK, PulseAudio, libsndfile...) would otherwise be loaded and relocated
// before main, and every symbol the GL driver looks up while the window opens would be searched
// through them too. The game's first sound comes seconds after its window.
//
// The header gives the functions' types, its constants and the version built against; the
// functions themselves are looked up in the library, each once, into one table.
#include <SDL_mixer.h>

#include <string>

namespace eng {

// The mixer's soname: the library of the major version the header describes.
inline constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

// Every mixer function the audio uses, as X(name) for the function Mix_name.
#define WH_MIXER_FUNCTIONS(X) \
  X(Init)                     \
  X(Quit)                     \
  X(OpenAudio)                \
  X(CloseAudio)               \
  X(AllocateChannels)         \
  X(ChannelFinished)          \
  X(HookMusicFinished)        \
  X(LoadWAV)                  \
  X(LoadWAV_RW)               \
  X(LoadMUS)                  \
  X(LoadMUS_RW)               \
  X(FreeChunk)                \
  X(FreeMusic)                \
  X(PlayChannel)              \
  X(PlayMusic)                \
  X(HaltChannel)              \
  X(HaltMusic)                \
  X(RewindMusic)              \
  X(Volume)                   \
  X(VolumeMusic)

// The loaded library's functions: `mix.OpenAudio(...)` calls Mix_OpenAudio.
struct MixerLibrary {
#define WH_MIXER_POINTER(name) decltype(&::Mix_##name) name = nullptr;
  WH_MIXER_FUNCTIONS(WH_MIXER_POINTER)
#undef WH_MIXER_POINTER
};

// Loads the library named `soname` and looks up every function of the table; the same table
// for every later call with that name (the library stays loaded for the process's life: the
// sound libraries it brings start threads and register handlers that do not survive an
// unload). Null, with the reason in `why`, when the library cannot be loaded or lacks one of
// the functions; a later call tries again. Safe to call from any thread.
const MixerLibrary* loadMixerLibrary(const std::string& soname, std::string* why);

}  // namespace eng
