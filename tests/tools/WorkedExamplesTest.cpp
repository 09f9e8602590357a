// The worked examples run through the built program, in both output forms.
// Each input holds several runs, so the chart's x positions run on between
// them as in one window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BatchProgram.h"
#include "JsonReader.h"

using namespace morbane::batch::testing;

namespace {

// The fit: exact lines, a line through zero, a negative last value, the
// single-precision sums, and the periods too short to fit.
const std::string kFitInput =
    "2001\t2004\t1\t2\t3\t4\n"
    "2001\t2003\t5\t5\t5\n"
    "2001\t2003\t10\t4\t0\n"
    "2001\t2002\t16777216\t1\n"
    "2001\t2003\t0\t1\t2\n"
    "2001\t2001\t7\n"
    "2002\t2001\n";

const std::string kFitReadable = R"(Line 1: 2001 to 2004
Year  Morbane  Y=a+bxi  delta I=Yi-(a+bxi)
2001  1        1        0
2002  2        2        0
2003  3        3        0
2004  4        4        0
a=0
b=1
1.58740031843333
Rate of a gain =
58.7400321960449
Morbane tends to increase
The tendency sharply expressed

Line 2: 2001 to 2003
Year  Morbane  Y=a+bxi  delta I=Yi-(a+bxi)
2001  5        5        0
2002  5        5        0
2003  5        5        0
a=5
b=0
1
Rate of a gain =
0
Morbane tends to increase
The tendency stable

Line 3: 2001 to 2003
Year  Morbane  Y=a+bxi             delta I=Yi-(a+bxi)
2001  10       9.66666698455811    0.333333015441895
2002  4        4.66666698455811    -0.666666984558105
2003  0        -0.333333015441895  0.333333015441895
a=14.6666669845581
b=-5
NAN
Rate of a gain =
NAN
[math-error] pow: DOMAIN error
[error] Invalid floating point operation.

Line 4: 2001 to 2002
Year  Morbane   Y=a+bxi   delta I=Yi-(a+bxi)
2001  16777216  16777214  2
2002  1         2         -1
a=33554426
b=-16777212
1.19209303761638E-7
Rate of a gain =
-99.9999847412109
Morbane tends to decrease
The tendency stable

Line 5: 2001 to 2003
Year  Morbane  Y=a+bxi  delta I=Yi-(a+bxi)
2001  0        0        0
2002  1        1        0
2003  2        2        0
a=-1
b=1
[error] Floating point division by zero.

Line 6: 2001 to 2001
[error] Invalid floating point operation.

Line 7: 2002 to 2001
[error] Invalid floating point operation.
)";

const std::string kFitJson =
    R"({"line": 1, "columns": {"Memo1": ["2001", "2002", "2003", "2004"], "Memo2": ["1", "2", "3", "4"], "Memo3": ["1", "2", "3", "4"], "Memo4": ["0", "0", "0", "0"], "Memo5": ["a=0", "b=1"], "Memo6": ["1.58740031843333", "Rate of a gain =", "58.7400321960449"], "Memo7": ["Morbane tends to increase", "The tendency sharply expressed"]}, "series": {"Series1": [[0, 1, "2001"], [1, 2, "2002"], [2, 3, "2003"], [3, 4, "2004"]], "Series2": [[0, 1, "2001"], [1, 2, "2002"], [2, 3, "2003"], [3, 4, "2004"]]}, "boxes": [], "statistics": {"slope": 1, "slope_se": 0, "slope_low": 1, "slope_high": 1, "slope_t": null, "slope_p": 0, "r2": 1, "apc": 57.843652999765396, "apc_low": 19.218977974762556, "apc_high": 108.98198605245985, "apc_t": 6.997787783121702, "apc_p": 0.019816094649725412, "note": "the values lie on a line: standard error 0, no t, p 0"}}
{"line": 2, "columns": {"Memo1": ["2001", "2002", "2003"], "Memo2": ["5", "5", "5"], "Memo3": ["5", "5", "5"], "Memo4": ["0", "0", "0"], "Memo5": ["a=5", "b=0"], "Memo6": ["1", "Rate of a gain =", "0"], "Memo7": ["Morbane tends to increase", "The tendency stable"]}, "series": {"Series1": [[4, 5, "2001"], [5, 5, "2002"], [6, 5, "2003"]], "Series2": [[4, 5, "2001"], [5, 5, "2002"], [6, 5, "2003"]]}, "boxes": [], "statistics": {"slope": 0, "slope_se": 0, "slope_low": 0, "slope_high": 0, "slope_t": null, "slope_p": null, "r2": null, "apc": 0, "apc_low": 0, "apc_high": 0, "apc_t": null, "apc_p": null, "note": "constant values: no r2, t or p"}}
{"line": 3, "columns": {"Memo1": ["2001", "2002", "2003"], "Memo2": ["10", "4", "0"], "Memo3": ["9.66666698455811", "4.66666698455811", "-0.333333015441895"], "Memo4": ["0.333333015441895", "-0.666666984558105", "0.333333015441895"], "Memo5": ["a=14.6666669845581", "b=-5"], "Memo6": ["NAN", "Rate of a gain =", "NAN"], "Memo7": []}, "series": {"Series1": [[7, 10, "2001"], [8, 4, "2002"], [9, 0, "2003"]], "Series2": [[7, 9.666666984558105, "2001"], [8, 4.6666669845581055, "2002"], [9, -0.33333301544189453, "2003"]]}, "boxes": [{"box": "math-error", "text": "pow: DOMAIN error"}, {"box": "error", "text": "Invalid floating point operation."}], "statistics": {"slope": -5, "slope_se": 0.5773502691896257, "slope_low": -12.335930724808964, "slope_high": 2.3359307248089634, "slope_t": -8.660254037844387, "slope_p": 0.07318639504032735, "r2": 0.9868421052631579, "apc": null, "apc_low": null, "apc_high": null, "apc_t": null, "apc_p": null, "note": "a value at or below 0 has no logarithm: no APC figures"}}
{"line": 4, "columns": {"Memo1": ["2001", "2002"], "Memo2": ["16777216", "1"], "Memo3": ["16777214", "2"], "Memo4": ["2", "-1"], "Memo5": ["a=33554426", "b=-16777212"], "Memo6": ["1.19209303761638E-7", "Rate of a gain =", "-99.9999847412109"], "Memo7": ["Morbane tends to decrease", "The tendency stable"]}, "series": {"Series1": [[10, 16777216, "2001"], [11, 1, "2002"]], "Series2": [[10, 16777214, "2001"], [11, 2, "2002"]]}, "boxes": [], "statistics": {"slope": -16777215, "slope_se": null, "slope_low": null, "slope_high": null, "slope_t": null, "slope_p": null, "r2": 1, "apc": -99.99999403953552, "apc_low": null, "apc_high": null, "apc_t": null, "apc_p": null, "note": "two years leave no degrees of freedom: no standard error, interval, t or p"}}
{"line": 5, "columns": {"Memo1": ["2001", "2002", "2003"], "Memo2": ["0", "1", "2"], "Memo3": ["0", "1", "2"], "Memo4": ["0", "0", "0"], "Memo5": ["a=-1", "b=1"], "Memo6": [], "Memo7": []}, "series": {"Series1": [[12, 0, "2001"], [13, 1, "2002"], [14, 2, "2003"]], "Series2": [[12, 0, "2001"], [13, 1, "2002"], [14, 2, "2003"]]}, "boxes": [{"box": "error", "text": "Floating point division by zero."}], "statistics": {"slope": 1, "slope_se": 0, "slope_low": 1, "slope_high": 1, "slope_t": null, "slope_p": 0, "r2": 1, "apc": null, "apc_low": null, "apc_high": null, "apc_t": null, "apc_p": null, "note": "the values lie on a line: standard error 0, no t, p 0; a value at or below 0 has no logarithm: no APC figures"}}
{"line": 6, "columns": {"Memo1": [], "Memo2": [], "Memo3": [], "Memo4": [], "Memo5": [], "Memo6": [], "Memo7": []}, "series": {"Series1": [], "Series2": []}, "boxes": [{"box": "error", "text": "Invalid floating point operation."}], "statistics": null}
{"line": 7, "columns": {"Memo1": [], "Memo2": [], "Memo3": [], "Memo4": [], "Memo5": [], "Memo6": [], "Memo7": []}, "series": {"Series1": [], "Series2": []}, "boxes": [{"box": "error", "text": "Invalid floating point operation."}], "statistics": null}
)";

// The display: every default accepted, the three-year example, the same
// period twice in a row, and values that single precision cannot hold.
const std::string kDisplayInput =
    "1999\t2002\t1999\t2000\t2001\t2002\n"
    "2000\t2002\t10\t12\t15\n"
    "2000\t2002\t10\t12\t15\n"
    "2001\t2002\t12.3\t-0.1\n";

const std::string kDisplayReadable = R"(Line 1: 1999 to 2002
Year  Morbane  Y=a+bxi  delta I=Yi-(a+bxi)
1999  1999     1999     0
2000  2000     2000     0
2001  2001     2001     0
2002  2002     2002     0
a=1998
b=1
1.00049999958319
Rate of a gain =
0.0499999597668648
Morbane tends to increase
The tendency stable

Line 2: 2000 to 2002
Year  Morbane  Y=a+bxi           delta I=Yi-(a+bxi)
2000  10       9.83333396911621  0.166666030883789
2001  12       12.3333339691162  -0.333333969116211
2002  15       14.8333339691162  0.166666030883789
a=7.33333349227905
b=2.5
1.22819971641232
Rate of a gain =
22.8199710845947
Morbane tends to increase
The tendency sharply expressed

Line 3: 2000 to 2002
Year  Morbane  Y=a+bxi           delta I=Yi-(a+bxi)
2000  10       9.83333396911621  0.166666030883789
2001  12       12.3333339691162  -0.333333969116211
2002  15       14.8333339691162  0.166666030883789
a=7.33333349227905
b=2.5
1.22819971641232
Rate of a gain =
22.8199710845947
Morbane tends to increase
The tendency sharply expressed

Line 4: 2001 to 2002
Year  Morbane             Y=a+bxi             delta I=Yi-(a+bxi)
2001  12.3000001907349    12.2999982833862    1.9073486328125E-6
2002  -0.100000001490116  -0.100000381469727  3.79979610443115E-7
a=24.6999969482422
b=-12.399998664856
-0.00813011344926758
Rate of a gain =
-100.813011169434
Morbane tends to decrease
The tendency stable
)";

const std::string kDisplayJson =
    R"({"line": 1, "columns": {"Memo1": ["1999", "2000", "2001", "2002"], "Memo2": ["1999", "2000", "2001", "2002"], "Memo3": ["1999", "2000", "2001", "2002"], "Memo4": ["0", "0", "0", "0"], "Memo5": ["a=1998", "b=1"], "Memo6": ["1.00049999958319", "Rate of a gain =", "0.0499999597668648"], "Memo7": ["Morbane tends to increase", "The tendency stable"]}, "series": {"Series1": [[0, 1999, "1999"], [1, 2000, "2000"], [2, 2001, "2001"], [3, 2002, "2002"]], "Series2": [[0, 1999, "1999"], [1, 2000, "2000"], [2, 2001, "2001"], [3, 2002, "2002"]]}, "boxes": [], "statistics": {"slope": 1, "slope_se": 0, "slope_low": 1, "slope_high": 1, "slope_t": null, "slope_p": 0, "r2": 1, "apc": 0.05000000749812781, "apc_low": 0.049965992038041175, "apc_high": 0.05003402296977918, "apc_t": 6326.135405337646, "apc_p": 2.4987512074382395e-08, "note": "the values lie on a line: standard error 0, no t, p 0"}}
{"line": 2, "columns": {"Memo1": ["2000", "2001", "2002"], "Memo2": ["10", "12", "15"], "Memo3": ["9.83333396911621", "12.3333339691162", "14.8333339691162"], "Memo4": ["0.166666030883789", "-0.333333969116211", "0.166666030883789"], "Memo5": ["a=7.33333349227905", "b=2.5"], "Memo6": ["1.22819971641232", "Rate of a gain =", "22.8199710845947"], "Memo7": ["Morbane tends to increase", "The tendency sharply expressed"]}, "series": {"Series1": [[4, 10, "2000"], [5, 12, "2001"], [6, 15, "2002"]], "Series2": [[4, 9.833333969116211, "2000"], [5, 12.333333969116211, "2001"], [6, 14.833333969116211, "2002"]]}, "boxes": [], "statistics": {"slope": 2.5, "slope_se": 0.28867513459481287, "slope_low": -1.1679653624044817, "slope_high": 6.167965362404482, "slope_t": 8.660254037844387, "slope_p": 0.07318639504032735, "r2": 0.9868421052631579, "apc": 22.474487139158907, "apc_low": 5.44284769485268, "apc_high": 42.25715947476486, "apc_t": 17.203622120699826, "apc_p": 0.036963391667514514, "note": null}}
{"line": 3, "columns": {"Memo1": ["2000", "2001", "2002"], "Memo2": ["10", "12", "15"], "Memo3": ["9.83333396911621", "12.3333339691162", "14.8333339691162"], "Memo4": ["0.166666030883789", "-0.333333969116211", "0.166666030883789"], "Memo5": ["a=7.33333349227905", "b=2.5"], "Memo6": ["1.22819971641232", "Rate of a gain =", "22.8199710845947"], "Memo7": ["Morbane tends to increase", "The tendency sharply expressed"]}, "series": {"Series1": [[7, 10, "2000"], [8, 12, "2001"], [9, 15, "2002"]], "Series2": [[7, 9.833333969116211, "2000"], [8, 12.333333969116211, "2001"], [9, 14.833333969116211, "2002"]]}, "boxes": [], "statistics": {"slope": 2.5, "slope_se": 0.28867513459481287, "slope_low": -1.1679653624044817, "slope_high": 6.167965362404482, "slope_t": 8.660254037844387, "slope_p": 0.07318639504032735, "r2": 0.9868421052631579, "apc": 22.474487139158907, "apc_low": 5.44284769485268, "apc_high": 42.25715947476486, "apc_t": 17.203622120699826, "apc_p": 0.036963391667514514, "note": null}}
{"line": 4, "columns": {"Memo1": ["2001", "2002"], "Memo2": ["12.3000001907349", "-0.100000001490116"], "Memo3": ["12.2999982833862", "-0.100000381469727"], "Memo4": ["1.9073486328125E-6", "3.79979610443115E-7"], "Memo5": ["a=24.6999969482422", "b=-12.399998664856"], "Memo6": ["-0.00813011344926758", "Rate of a gain =", "-100.813011169434"], "Memo7": ["Morbane tends to decrease", "The tendency stable"]}, "series": {"Series1": [[10, 12.300000190734863, "2001"], [11, -0.10000000149011612, "2002"]], "Series2": [[10, 12.29999828338623, "2001"], [11, -0.10000038146972656, "2002"]]}, "boxes": [], "statistics": {"slope": -12.4, "slope_se": null, "slope_low": null, "slope_high": null, "slope_t": null, "slope_p": null, "r2": 1, "apc": null, "apc_low": null, "apc_high": null, "apc_t": null, "apc_p": null, "note": "two years leave no degrees of freedom: no standard error, interval, t or p; a value at or below 0 has no logarithm: no APC figures"}}
)";

}  // namespace

TEST(WorkedExamplesTest, FitExamplesReadable) {
  const BatchResult result = RunBatchProgram(kFitInput);
  EXPECT_EQ(result.out, kFitReadable);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 1);  // some runs end with an error box
}

TEST(WorkedExamplesTest, FitExamplesJson) {
  const BatchResult result = RunBatchJson(kFitInput);
  EXPECT_EQ(result.out, kFitJson);
  EXPECT_EQ(result.status, 1);
}

TEST(WorkedExamplesTest, DisplayExamplesReadable) {
  const BatchResult result = RunBatchProgram(kDisplayInput);
  EXPECT_EQ(result.out, kDisplayReadable);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
}

TEST(WorkedExamplesTest, DisplayExamplesJson) {
  const BatchResult result = RunBatchJson(kDisplayInput);
  EXPECT_EQ(result.out, kDisplayJson);
  EXPECT_EQ(result.status, 0);
}
