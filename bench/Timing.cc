// Orvandel - bench/Timing.cc

#include "bench/Timing.h"

#include <algorithm>
#include <chrono>

namespace bench {

// Reads a steady clock as seconds and reduces recorded series to medians; the lookups of Samples
// leave the map unchanged, so an unknown name gives 0 or an empty series.
double now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  // Sorted values 1, 2, 4, 9 give (2 + 4) / 2 = 3.
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Samples::median(const std::string& name) const {
  auto it = series_.find(name);
  return it == series_.end() ? 0 : bench::median(it->second);
}

const std::vector<double>& Samples::values(const std::string& name) const {
  // Static, because the returned reference must outlive the call.
  static const std::vector<double> kNone;
  auto it = series_.find(name);
  return it == series_.end() ? kNone : it->second;
}

}  // namespace bench
