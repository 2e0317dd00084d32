// Orvandel - bench/Timing.h
// Wall-clock timing and medians for the benchmark.

#pragma once

#include <map>
#include <string>
#include <vector>

namespace bench {

// Seconds on a steady clock, for differences.
double now();

// The median of values (the mean of the two middle ones for an even count);
// 0 for none.
double median(std::vector<double> values);

// Named series of measurements, one value per run.
class Samples {
 public:
  void add(const std::string& name, double value) { series_[name].push_back(value); }
  bool has(const std::string& name) const { return series_.count(name) != 0; }
  // The median of the series (0 when there is none).
  double median(const std::string& name) const;
  const std::vector<double>& values(const std::string& name) const;
  const std::map<std::string, std::vector<double>>& all() const { return series_; }

 private:
  std::map<std::string, std::vector<double>> series_;
};

}  // namespace bench
