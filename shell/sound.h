#pragma once
// Effects, loops and music. Effects and loops play at the player's effects volume times a
// factor; music plays a cycling list of the four tracks at the music volume.
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Audio;
}

namespace wh {

struct LoopRecord {
  std::string name;
  double factor;
  int channel;
};

// The loops running now, in the order they were started.
extern std::vector<LoopRecord> current_loops_playing;
extern std::vector<int> currentSongList;
extern int currentSongIndex;

// Prepares the sound for a run: loads the four music streams and forgets loops and music. A
// stream the game makes itself (a placeholder) is made when it first plays, not here.
void setUpSound(eng::Audio* audio);
// The audio the game plays on (null while there is none).
eng::Audio* audio();

void playSFX(std::string_view name, double factor = 1);
void playLoopingSFX(std::string_view name, double factor = 1);
void stopLoopingSFX(std::string_view name);
// Stops every running loop as stopLoopingSFX does, each fading out over 1000 ms.
void stopAllLoopingSFX();
// A new list fades the old music out and starts its first track 1000 ms later; its tracks are
// prepared meanwhile (a made placeholder track is made then, off the frame, by an audio that
// makes in the background).
void playMusic(const std::vector<int>& list);
// True when both lists hold equal values at the same positions.
bool Compare(const std::vector<int>& a, const std::vector<int>& b);
// Sets the music channel to the music volume and every effect channel to the effects volume.
void applyVolumes();
// Fades a channel out and stops it (the menu button silences channel 3); a loop playing there
// is no longer among the loops playing.
void fadeOutChannel(int channel, double ms);

}  // namespace wh
