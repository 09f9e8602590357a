#pragma once
// The two narrow interfaces through which a run talks to the outside: one is
// asked for answers, the other receives everything the run shows.
#include <string>
#include <string_view>

namespace morbane {

// Answers one prompt: caption, prompt, default text in; the text typed out.
class AnswerSource {
 public:
  virtual ~AnswerSource() = default;
  virtual std::string Ask(std::string_view caption, std::string_view prompt,
                          std::string_view defaultText) = 0;
};

enum class ResultColumn { Memo1 = 1, Memo2, Memo3, Memo4, Memo5, Memo6, Memo7 };
enum class ResultSeries { Series1 = 1, Series2 };

struct PointColor {
  unsigned char Red, Green, Blue;
  friend bool operator==(const PointColor&, const PointColor&) = default;
};
inline constexpr PointColor kRed{255, 0, 0};
inline constexpr PointColor kGreen{0, 128, 0};

// Receives what a run adds, in the order the run adds it.
class ResultSink {
 public:
  virtual ~ResultSink() = default;
  virtual void AddLine(ResultColumn column, std::string_view text) = 0;
  virtual void AddPoint(ResultSeries series, double value, std::string_view label,
                        PointColor color) = 0;
  // The power function's domain error; the run goes on once this returns.
  virtual void ShowMathError(std::string_view text) = 0;
};

}  // namespace morbane
