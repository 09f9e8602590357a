#pragma once
// How a run ended, in one sentence for a screen reader to announce: it
// watches what the run shows on its way to the real output.
#include <string>
#include <string_view>
#include <vector>

#include "RunInterfaces.h"

namespace morbane {

class RunAnnouncement : public ResultSink {
 public:
  // Everything the run shows goes on to `output` unchanged.
  explicit RunAnnouncement(ResultSink& output) : output_(output) {}

  void AddLine(ResultColumn column, std::string_view text) override;
  void AddPoint(ResultSeries series, double value, std::string_view label) override;
  void ShowMathError(std::string_view text) override;

  // The period and the verdict lines of a run that reached its end, e.g.
  // "1999 to 2002: Morbane tends to increase, The tendency stable."
  std::string Sentence() const;

 private:
  ResultSink& output_;
  std::string firstYear_, lastYear_;
  std::vector<std::string> verdicts_;
};

}  // namespace morbane
