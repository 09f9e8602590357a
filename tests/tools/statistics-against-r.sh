#!/usr/bin/env bash
# The trend statistics of morbane-batch against R's lm(), confint() and the
# log-linear lm() on 1,000 random series: every figure agrees to 1e-12,
# relatively, and the largest difference of each is printed in units in the
# last place, to show how far R's doubles are from the exact values.
# R's QR fit makes an error in a coefficient that is absolute, a few ulps of
# the data's own scale, not relative to the coefficient: a slope near 0, or
# an interval's end near 0, loses digits to it that the exact figure keeps.
# So a slope and its interval's ends are compared relative to at least the
# slope's standard error, the APC and its ends relative to at least the APC's
# own standard error (100 e^m se_m, from R's log fit), and t (slope / se) and
# r2 (in [0, 1]), whose error follows the slope's, relative to at least 1.
# Every other figure, and every figure away from 0, is compared relative to
# itself.
#   tests/tools/statistics-against-r.sh PATH-TO-morbane-batch
set -euo pipefail
program=${1:?give the path of the built morbane-batch}
bash "$(dirname "$0")/../../scripts/ensure-debian-packages.sh" r-base-core python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C

# 3 to 30 years, values from 0.001 to 10^9 with 0 to 6 decimals.
awk -v count="${SERIES:-1000}" 'BEGIN {
  srand(19)
  for (s = 0; s < count; s++) {
    n = 3 + int(rand() * 28)
    printf "2000\t%d", 1999 + n
    for (i = 0; i < n; i++) {
      decimals = int(rand() * 7)
      value = exp(log(0.001) + rand() * (log(1e9) - log(0.001)))
      if (value < 0.001) value = 0.001
      printf "\t%.*f", decimals, (value < 10^-decimals ? 10^-decimals : value)
    }
    printf "\n"
  }
}' > "$work/series.txt"

"$program" --json "$work/series.txt" > "$work/runs.json" || [ $? -eq 1 ]
# The figures as R reads them back: 17 significant digits, NA where absent.
python3 - "$work/runs.json" > "$work/figures.tsv" <<'PYTHON'
import json, sys
names = ["slope", "slope_se", "slope_low", "slope_high", "slope_t", "slope_p", "r2",
         "apc", "apc_low", "apc_high", "apc_t", "apc_p"]
print("\t".join(names))
for line in open(sys.argv[1]):
    s = json.loads(line)["statistics"] or {}
    print("\t".join("NA" if s.get(n) is None else repr(float(s[n])) for n in names))
PYTHON

Rscript --vanilla - "$work/series.txt" "$work/figures.tsv" <<'R'
args <- commandArgs(trailingOnly = TRUE)
lines <- readLines(args[1])
ours <- read.delim(args[2], colClasses = "numeric")
names <- colnames(ours)
theirs <- matrix(NA_real_, nrow = length(lines), ncol = length(names), dimnames = list(NULL, names))
apcSe <- numeric(length(lines))
for (k in seq_along(lines)) {
  fields <- strsplit(lines[k], "\t")[[1]]
  y <- as.numeric(fields[-(1:2)])
  x <- seq_along(y)
  fit <- lm(y ~ x)
  co <- summary(fit)$coefficients
  ci <- confint(fit)[2, ]
  theirs[k, 1:7] <- c(co[2, 1], co[2, 2], ci[1], ci[2], co[2, 3], co[2, 4], summary(fit)$r.squared)
  logfit <- lm(log(y) ~ x)
  lco <- summary(logfit)$coefficients
  lci <- confint(logfit)[2, ]
  theirs[k, 8:12] <- c(100 * expm1(lco[2, 1]), 100 * expm1(lci[1]), 100 * expm1(lci[2]), lco[2, 3], lco[2, 4])
  apcSe[k] <- 100 * exp(lco[2, 1]) * lco[2, 2]
}
ulp <- function(v) 2^(floor(log2(abs(v))) - 52)
scale <- list(slope = ours$slope_se, slope_low = ours$slope_se, slope_high = ours$slope_se, slope_t = 1, r2 = 1,
              apc = apcSe, apc_low = apcSe, apc_high = apcSe, apc_t = 1)
failed <- FALSE
for (j in seq_along(names)) {
  a <- ours[[j]]
  b <- theirs[, j]
  base <- if (is.null(scale[[names[j]]])) abs(a) else pmax(abs(a), scale[[names[j]]])
  relative <- abs(a - b) / base
  relative[a == b] <- 0
  ulps <- abs(a - b) / ulp(a)
  ulps[a == b] <- 0
  worst <- which.max(relative)
  cat(sprintf("%-10s largest difference %6.0f ulps, %.2e relative (series %d)\n", names[j], max(ulps),
              max(relative), worst))
  if (any(is.na(a)) || max(relative) > 1e-12) failed <- TRUE
}
if (failed) {
  cat("statistics-against-r: a figure is absent or differs from R's by more than 1e-12\n")
  quit(status = 1)
}
cat(sprintf("statistics-against-r: %d series agree with R to 1e-12\n", length(lines)))
R
