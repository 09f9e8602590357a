// The library's drawing of each shared case, as the window's side asks for
// it, against the digest the page's module must also give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "ChartData.h"
#include "ChartDrawingJson.h"
#include "ChartExtremes.h"
#include "ChartLayout.h"
#include "JsonReader.h"
#include "NumberText.h"

namespace {

using morbane::batch::testing::JsonValue;

constexpr const char* kCases =
#include "DrawingCases.inc"
    ;

class CaseMeasure : public ChartTextMeasure {
 public:
  explicit CaseMeasure(const JsonValue& measure)
      : charWidth_(measure["charWidth"].Number()),
        lineHeight_(measure["lineHeight"].Number()),
        fontSize_(measure["fontSize"].Number()) {}
  double Width(const std::string& text) const override {
    double characters = 0;
    for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    return characters * charWidth_;
  }
  double LineHeight() const override { return lineHeight_; }
  double FontSize() const override { return fontSize_; }

 private:
  double charWidth_, lineHeight_, fontSize_;
};

double Value(const JsonValue& value) {
  if (value.kind == JsonValue::Kind::String) return std::strtod(value.text.c_str(), nullptr);
  return value.Number();
}

std::vector<double> Values(const JsonValue& values) {
  std::vector<double> out;
  if (values.kind == JsonValue::Kind::Array) {
    for (const JsonValue& value : values.items) out.push_back(Value(value));
    return out;
  }
  const JsonValue& cycle = values["cycle"];
  const std::vector<std::string> keys = values.Keys();
  const double slope = std::find(keys.begin(), keys.end(), "slope") != keys.end() ? values["slope"].Number() : 0;
  const auto count = static_cast<std::size_t>(values["count"].Number());
  for (std::size_t i = 0; i < count; ++i)
    out.push_back(cycle.items[i % cycle.items.size()].Number() + static_cast<double>(i) * slope);
  return out;
}

ChartColour Colour(const std::string& hex) {
  const auto channel = [&hex](std::size_t at) {
    return static_cast<std::uint8_t>(std::stoi(hex.substr(at, 2), nullptr, 16));
  };
  return {channel(1), channel(3), channel(5)};
}

const JsonValue& Field(const JsonValue& testCase, const JsonValue& chart, const std::string& key) {
  const std::vector<std::string> keys = testCase.Keys();
  return std::find(keys.begin(), keys.end(), key) != keys.end() ? testCase[key] : chart[key];
}

std::uint64_t Fnv1a(const std::string& text) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3u;
  }
  return hash;
}

std::string Digest(const std::string& text) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Fnv1a(text)));
  return hex;
}

TEST(ChartDrawingAgreement, EachSharedCaseDrawsAsItsDigestSays) {
  const JsonValue cases = morbane::batch::testing::ParseJson(kCases);
  const CaseMeasure measure(cases["measure"]);
  const JsonValue& chart = cases["chart"];
  for (const JsonValue& testCase : cases["cases"].items) {
    SCOPED_TRACE(testCase["name"].text);
    const std::vector<std::string> keys = testCase.Keys();
    const int firstYear = static_cast<int>(Field(testCase, chart, "firstYear").Number());
    const int years = std::find(keys.begin(), keys.end(), "years") != keys.end()
                          ? static_cast<int>(testCase["years"].Number())
                          : std::numeric_limits<int>::max();
    std::vector<std::vector<double>> values;
    std::vector<ChartExtremes> extremes(testCase["series"].items.size());
    std::size_t positions = 0;
    for (const JsonValue& series : testCase["series"].items) {
      values.push_back(Values(series["values"]));
      positions = std::max(positions, values.back().size());
    }
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < positions; ++i)
      labels.push_back(std::to_string(firstYear + static_cast<int>(i) % years));

    ChartData data;
    data.Title = chart["title"].text;
    for (std::size_t s = 0; s < values.size(); ++s) {
      const JsonValue& series = testCase["series"].items[s];
      for (const double value : values[s]) extremes[s].Append(value);
      data.Series.push_back(
          {series["title"].text, Colour(series["colour"].text), ChartDash::Solid, values[s], &extremes[s]});
    }
    data.LabelAt = [&labels](int position) { return labels.at(static_cast<std::size_t>(position)); };
    data.WidestLabel = WidestText(labels, measure);
    data.ValueText = [](double value) { return morbane::FloatToStr(value, "."); };
    data.BackWall = Colour(chart["backWall"].text);
    data.BackWallClear = chart["backWallClear"].text == "true";
    const ChartLayout layout = LayOutChart(data, chart["width"].Number(), chart["height"].Number(), measure);
    const std::string json = ChartDrawingJson(layout, DrawChart(data, layout, measure));
    EXPECT_EQ(Digest(json), testCase["digest"].text) << json.substr(0, 4000);
  }
}

}  // namespace
