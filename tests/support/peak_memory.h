// The memory a step of a test takes at its peak, for the tests that hold a
// large input to a budget.
#pragma once
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

// The memory a step takes at its peak beyond what was resident before it, where
// the system can tell (-1 elsewhere).
inline long long PeakGrowth(const std::function<void()>& Step) {
#ifdef __linux__
  const auto status = [](const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
      if (line.rfind(field, 0) == 0) return std::stoll(line.substr(std::strlen(field))) * 1024;
    return -1LL;
  };
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
  const long long before = status("VmRSS:");
  Step();
  const long long peak = status("VmHWM:");
  return before < 0 || peak < 0 ? -1 : peak - before;
#else
  Step();
  return -1;
#endif
}
