// The message log's sounds on the desktop: which file the host is asked for, when it plays
// (a frame someone can hear) and when not, and the tones the build makes beside the program.
#include <QApplication>
#include <cstdint>
#include <fstream>

#include "foundation/Global.h"
#include "tests/gui/deskTest.h"

namespace {

fs::path prgDir() { return fs::path(ULK_EXE).parent_path(); }

struct SoundDesk : Desk {
  void TearDown() override {
    QtHost* h = get_qtHost();
    h->stop_sound();
    h->set_audible(-1);
    Desk::TearDown();
  }
};

// The PCM header of a WAV file and its samples' peak; false when it is no such file.
struct Wav {
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0, dataBytes = 0;
  int peak = 0;
};
bool read_wav(const fs::path& p, Wav* w) {
  std::ifstream in(p, std::ios::binary);
  char riff[12];
  if (!in.read(riff, 12) || std::string(riff, 4) != "RIFF" || std::string(riff + 8, 4) != "WAVE")
    return false;
  char id[4];
  uint32_t len = 0;
  while (in.read(id, 4) && in.read(reinterpret_cast<char*>(&len), 4)) {
    std::string tag(id, 4);
    if (tag == "fmt ") {
      std::string fmt(len, '\0');
      in.read(fmt.data(), len);
      std::memcpy(&w->format, fmt.data(), 2);
      std::memcpy(&w->channels, fmt.data() + 2, 2);
      std::memcpy(&w->rate, fmt.data() + 4, 4);
      std::memcpy(&w->bits, fmt.data() + 14, 2);
    } else if (tag == "data") {
      w->dataBytes = len;
      std::vector<int16_t> s(len / 2);
      in.read(reinterpret_cast<char*>(s.data()), static_cast<std::streamsize>(s.size() * 2));
      for (int16_t v : s) w->peak = std::max(w->peak, std::abs(static_cast<int>(v)));
      return true;
    } else {
      in.seekg(len, std::ios::cur);
    }
  }
  return false;
}

}  // namespace

TEST(sounds, theBuildMakesShortAudibleTonesBesideTheProgram) {
  for (const char* name : {"confirm", "err", "bug"}) {
    Wav w;
    ASSERT_TRUE(read_wav(prgDir() / (std::string(name) + ".wav"), &w)) << name;
    EXPECT_EQ(w.format, 1) << name;  // PCM, which QSoundEffect plays
    EXPECT_EQ(w.channels, 1) << name;
    EXPECT_EQ(w.bits, 16) << name;
    const double secs = w.dataBytes / 2.0 / w.rate;
    EXPECT_GT(secs, 0.1) << name;
    EXPECT_LT(secs, 0.6) << name;  // the log waits half a second after starting one
    EXPECT_GT(w.peak, 5000) << name;
  }
}

TEST_F(SoundDesk, aConfirmationAsksForItsSoundButNobodyHearsOffscreen) {
  QtHost* h = get_qtHost();
  answers = {boxAns::NO};
  EXPECT_EQ(Msg.confirm("Go on?"), boxAns::NO);
  EXPECT_EQ(h->get_soundAsked(), std::string(get_prgDir()) + "confirm.wav");
  EXPECT_FALSE(h->is_audible());
  EXPECT_EQ(h->get_soundStarted(), "");
}

TEST_F(SoundDesk, aFrameSomeoneHearsWantsOurFilesOnly) {
  QtHost* h = get_qtHost();
  const std::string err = (prgDir() / "err.wav").string();
  EXPECT_FALSE(h->sound_wanted(err.c_str()));  // offscreen: nobody there
  h->set_audible(1);
  EXPECT_TRUE(h->sound_wanted(err.c_str()));
  // A missing file and a folder are no sounds.
  EXPECT_FALSE(h->sound_wanted((prgDir() / "none.wav").string().c_str()));
  EXPECT_FALSE(h->sound_wanted(prgDir().string().c_str()));
  // No frame, no sound, whatever the platform.
  frm.reset();
  EXPECT_FALSE(h->sound_wanted(err.c_str()));
  EXPECT_EQ(h->play_sound(err.c_str()), 0);
  EXPECT_EQ(h->get_soundAsked(), err);
  EXPECT_EQ(h->get_soundStarted(), "");
}
