// A picture's background recorded once for what it is drawn from and copied into each scene of
// the picture: the phasor diagram's and the chart's change with a setting, the pins or the load,
// not with the slip.
#pragma once

#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>

#include "raster/canvas.h"
#include "scene/scene.h"
#include "words/translate.h"

namespace ferrodyn {

// Whether A and B hold the same bytes: singles and 6-byte reals bit for bit, so that a key that
// differs in a sign of zero or a NaN's payload is another key.
template <class T>
[[nodiscard]] bool SameBytes(const T& A, const T& B) noexcept {
  static_assert(std::is_trivially_copyable_v<T>);
  return std::memcmp(&A, &B, sizeof(T)) == 0;
}

// The last background recorded, and the key it was recorded for, which Same compares.
template <class TKey, bool (*Same)(const TKey&, const TKey&)>
class TBackgroundMemo {
 public:
  // A scene of Width x Height: the background DrawBackground(canvas) records for Key (recorded
  // anew where Key is not the last one's, or the words' language is not), with
  // DrawForeground(canvas) over it, on a canvas in the state the background's drawing left; with
  // words (TSceneCanvas) where Words says. A failure recording forgets the last background.
  template <class TBack, class TFore>
  [[nodiscard]] TScene Over(const TKey& Key, int Width, int Height, bool Words,
                            TBack DrawBackground, TFore DrawForeground) {
    if (!FKey || !Same(*FKey, Key) || FLanguage != Language() || FWords != Words) {
      FKey.reset();
      FLanguage = Language();
      FWords = Words;
      FScene = NewScene(Width, Height);
      TSceneCanvas Canvas(FScene, Words);
      DrawBackground(Canvas);
      FCanvas = Canvas.State();
      FKey = Key;
    }
    TScene Scene = FScene;
    TSceneCanvas Canvas(Scene, Words);
    Canvas.SetState(FCanvas);
    DrawForeground(Canvas);
    return Scene;
  }

 private:
  std::optional<TKey> FKey;
  std::string_view FLanguage;  // of the words recorded
  bool FWords = false;         // whether they were
  TScene FScene;               // the background alone
  TCanvasState FCanvas;        // as its drawing left the canvas
};

}  // namespace ferrodyn
