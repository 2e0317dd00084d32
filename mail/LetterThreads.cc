// Orvandel - mail/LetterThreads.cc

#include "mail/LetterThreads.h"

#include <algorithm>
#include <unordered_map>

namespace orv {

std::string threadSubject(const std::string& subject) {
  size_t i = 0;
  for (;;) {
    while (i < subject.size() && (subject[i] == ' ' || subject[i] == '\t')) ++i;
    if (i + 2 < subject.size() && (subject[i] == 'R' || subject[i] == 'r') &&
        (subject[i + 1] == 'E' || subject[i + 1] == 'e')) {
      size_t j = i + 2;
      // "Re[2]:" and "Re^2:"
      if (j < subject.size() && (subject[j] == '[' || subject[j] == '^')) {
        ++j;
        while (j < subject.size() && subject[j] >= '0' && subject[j] <= '9') ++j;
        if (j < subject.size() && subject[j] == ']') ++j;
      }
      if (j < subject.size() && subject[j] == ':') {
        i = j + 1;
        continue;
      }
    }
    break;
  }
  std::string out = subject.substr(i);
  while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  return out;
}

void threadOrder(const std::vector<ThreadEntry>& entries, std::vector<int>* order,
                 std::vector<int>* depth) {
  const int n = static_cast<int>(entries.size());
  order->clear();
  depth->clear();
  if (n == 0) return;

  // Positions by driver order: the first letter of an id, number or subject
  // is the one found.
  std::vector<int> byIndex(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) byIndex[static_cast<size_t>(i)] = i;
  std::stable_sort(byIndex.begin(), byIndex.end(), [&](int a, int b) {
    return entries[static_cast<size_t>(a)].index < entries[static_cast<size_t>(b)].index;
  });
  std::unordered_map<std::string, int> ids;
  std::unordered_map<int, int> numbers;
  for (int i : byIndex) {
    const ThreadEntry& e = entries[static_cast<size_t>(i)];
    if (!e.id.empty()) ids.emplace(e.id, i);
    if (e.number > 0) numbers.emplace(e.number, i);
  }

  // Links by id (the nearest id found), else by the number answered.
  std::vector<int> parent(static_cast<size_t>(n), -1);
  for (int i = 0; i < n; ++i) {
    const ThreadEntry& e = entries[static_cast<size_t>(i)];
    int p = -1;
    for (auto it = e.parents.rbegin(); it != e.parents.rend() && p < 0; ++it) {
      auto found = ids.find(*it);
      if (found != ids.end() && found->second != i) p = found->second;
    }
    if (p < 0 && e.replyTo > 0) {
      auto found = numbers.find(e.replyTo);
      if (found != numbers.end() && found->second != i) p = found->second;
    }
    parent[static_cast<size_t>(i)] = p;
  }
  // A letter still without one goes under the first such letter of its
  // subject, unless its own id and nothing else says it starts a thread.
  std::unordered_map<std::string, int> subjects;
  for (int i : byIndex) {
    if (parent[static_cast<size_t>(i)] >= 0) continue;
    const ThreadEntry& e = entries[static_cast<size_t>(i)];
    const std::string key = threadSubject(e.subject);
    auto [first, added] = subjects.emplace(key, i);
    const bool starts = !e.id.empty() && e.parents.empty() && e.replyTo <= 0;
    if (!added && !starts) parent[static_cast<size_t>(i)] = first->second;
  }

  // Loops: a letter whose chain of parents comes back to itself loses its
  // link (the one met first in driver order of each loop becomes a root).
  std::vector<int> state(static_cast<size_t>(n), 0);  // 0 new, 1 on the path, 2 done
  for (int start : byIndex) {
    std::vector<int> path;
    int v = start;
    while (v >= 0 && state[static_cast<size_t>(v)] == 0) {
      state[static_cast<size_t>(v)] = 1;
      path.push_back(v);
      v = parent[static_cast<size_t>(v)];
    }
    if (v >= 0 && state[static_cast<size_t>(v)] == 1) {
      // v is on this path: cut the loop at its first member in driver order.
      int cut = v;
      int w = v;
      do {
        if (entries[static_cast<size_t>(w)].index < entries[static_cast<size_t>(cut)].index) cut = w;
        w = parent[static_cast<size_t>(w)];
      } while (w != v);
      parent[static_cast<size_t>(cut)] = -1;
    }
    for (int u : path) state[static_cast<size_t>(u)] = 2;
  }

  // Children in driver order, then a walk from each root.
  std::vector<std::vector<int>> children(static_cast<size_t>(n));
  std::vector<int> roots;
  for (int i : byIndex) {
    const int p = parent[static_cast<size_t>(i)];
    if (p < 0)
      roots.push_back(i);
    else
      children[static_cast<size_t>(p)].push_back(i);
  }
  order->reserve(static_cast<size_t>(n));
  depth->reserve(static_cast<size_t>(n));
  std::vector<std::pair<int, int>> stack;
  for (int r : roots) {
    stack.push_back({r, 0});
    while (!stack.empty()) {
      auto [v, d] = stack.back();
      stack.pop_back();
      order->push_back(v);
      depth->push_back(d);
      const std::vector<int>& kids = children[static_cast<size_t>(v)];
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({*it, d + 1});
    }
  }
}

}  // namespace orv
