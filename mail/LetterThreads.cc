// Orvandel - mail/LetterThreads.cc

#include "mail/LetterThreads.h"

#include <algorithm>
#include <climits>

namespace orv {

namespace {

// The subject without its reply prefixes and the blanks around it, letter
// case as written.
std::string_view bareSubject(std::string_view subject) {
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
  std::string_view out = subject.substr(i);
  while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.remove_suffix(1);
  return out;
}

char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// threadKey(threadSubject(subject)), without making the text.
uint64_t subjectKey(std::string_view bare) {
  uint64_t h = 14695981039346656037ULL;
  for (char c : bare) {
    h ^= static_cast<unsigned char>(lowered(c));
    h *= 1099511628211ULL;
  }
  return h == 0 ? 1 : h;
}

}  // namespace

std::string threadSubject(std::string_view subject) {
  std::string out(bareSubject(subject));
  for (char& c : out) c = lowered(c);
  return out;
}

void ThreadLetters::add(const std::string& id, const std::vector<std::string>& parentIds,
                        int number, int replyTo, std::string_view subject, int index,
                        bool answers) {
  entries.emplace_back();
  put(entries.size() - 1, id, parentIds, number, replyTo, subject, index, answers);
}

void ThreadLetters::put(size_t position, const std::string& id,
                        const std::vector<std::string>& parentIds, int number, int replyTo,
                        std::string_view subject, int index, bool answers) {
  std::vector<uint64_t> keys;
  keys.reserve(parentIds.size());
  for (const std::string& p : parentIds)
    if (!p.empty()) keys.push_back(threadKey(p));
  putKeys(position, id.empty() ? 0 : threadKey(id), keys.data(), keys.size(), number, replyTo,
          subject, index, answers);
}

void ThreadLetters::putKeys(size_t position, uint64_t id, const uint64_t* parentKeys,
                            size_t parentCount, int number, int replyTo, std::string_view subject,
                            int index, bool answers) {
  Entry& e = entries[position];
  e.id = id;
  const std::string_view key = bareSubject(subject);
  e.subject = subjectKey(key);
  // Without its "Re:" (and blanks) the subject would be as long as the key.
  size_t bare = subject.size();
  while (bare > 0 && (subject[bare - 1] == ' ' || subject[bare - 1] == '\t')) --bare;
  size_t lead = 0;
  while (lead < bare && (subject[lead] == ' ' || subject[lead] == '\t')) ++lead;
  e.answers = answers || bare - lead > key.size();
  e.firstParent = static_cast<uint32_t>(parents.size());
  parents.insert(parents.end(), parentKeys, parentKeys + parentCount);
  e.parentCount = static_cast<uint32_t>(parents.size()) - e.firstParent;
  e.number = number;
  e.replyTo = replyTo;
  e.index = index;
}

namespace {

// A key and the position that has it, sorted by key and then by driver
// order, so that the first of a key is the first letter that has it.
struct Keyed {
  uint64_t key;
  int index;
  int position;
  bool operator<(const Keyed& o) const {
    return key != o.key ? key < o.key : index != o.index ? index < o.index : position < o.position;
  }
};

// The position of the first letter with key, -1 when none has it.
int firstWith(const std::vector<Keyed>& sorted, uint64_t key) {
  auto it = std::lower_bound(sorted.begin(), sorted.end(), Keyed{key, INT32_MIN, INT32_MIN});
  return it != sorted.end() && it->key == key ? it->position : -1;
}

}  // namespace

void threadOrder(const ThreadLetters& letters, std::vector<int>* order, std::vector<int>* depth) {
  const std::vector<ThreadLetters::Entry>& entries = letters.entries;
  const int n = static_cast<int>(entries.size());
  order->clear();
  depth->clear();
  if (n == 0) return;
  auto at = [&entries](int i) -> const ThreadLetters::Entry& {
    return entries[static_cast<size_t>(i)];
  };

  std::vector<int> parent(static_cast<size_t>(n), -1);
  {
    std::vector<Keyed> ids, numbers;
    for (int i = 0; i < n; ++i) {
      if (at(i).id != 0) ids.push_back({at(i).id, at(i).index, i});
      if (at(i).number > 0)
        numbers.push_back({static_cast<uint64_t>(at(i).number), at(i).index, i});
    }
    std::sort(ids.begin(), ids.end());
    std::sort(numbers.begin(), numbers.end());
    // Links by id (the nearest id found), else by the number answered.
    for (int i = 0; i < n; ++i) {
      const ThreadLetters::Entry& e = at(i);
      int p = -1;
      for (uint32_t k = e.parentCount; k > 0 && p < 0; --k) {
        const int found = firstWith(ids, letters.parents[e.firstParent + k - 1]);
        if (found != i) p = found;
      }
      if (p < 0 && e.replyTo > 0) {
        const int found = firstWith(numbers, static_cast<uint64_t>(e.replyTo));
        if (found != i) p = found;
      }
      parent[static_cast<size_t>(i)] = p;
    }
  }
  {
    // A letter still without one goes under the first such letter of its
    // subject, unless it starts a thread: it has an id of its own, answers
    // no id or number, and its subject has no reply prefix.
    std::vector<Keyed> subjects;
    for (int i = 0; i < n; ++i)
      if (parent[static_cast<size_t>(i)] < 0) subjects.push_back({at(i).subject, at(i).index, i});
    std::sort(subjects.begin(), subjects.end());
    size_t first = 0;  // the first of the subject of subjects[k]
    for (size_t k = 1; k < subjects.size(); ++k) {
      if (subjects[k].key != subjects[first].key) {
        first = k;
        continue;
      }
      const ThreadLetters::Entry& e = at(subjects[k].position);
      const bool starts = e.id != 0 && e.parentCount == 0 && e.replyTo <= 0 && !e.answers;
      if (!starts) parent[static_cast<size_t>(subjects[k].position)] = subjects[first].position;
    }
  }

  // Positions by driver order.
  std::vector<int> byIndex(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) byIndex[static_cast<size_t>(i)] = i;
  std::stable_sort(byIndex.begin(), byIndex.end(),
                   [&at](int a, int b) { return at(a).index < at(b).index; });

  // Loops: a letter whose chain of parents comes back to itself loses its
  // link (the one first in driver order of each loop becomes a root).
  {
    std::vector<unsigned char> state(static_cast<size_t>(n), 0);  // 0 new, 1 on the path, 2 done
    std::vector<int> path;
    for (int start : byIndex) {
      path.clear();
      int v = start;
      while (v >= 0 && state[static_cast<size_t>(v)] == 0) {
        state[static_cast<size_t>(v)] = 1;
        path.push_back(v);
        v = parent[static_cast<size_t>(v)];
      }
      if (v >= 0 && state[static_cast<size_t>(v)] == 1) {
        int cut = v;
        int w = v;
        do {
          if (at(w).index < at(cut).index) cut = w;
          w = parent[static_cast<size_t>(w)];
        } while (w != v);
        parent[static_cast<size_t>(cut)] = -1;
      }
      for (int u : path) state[static_cast<size_t>(u)] = 2;
    }
  }

  // Children in driver order as linked lists (first child, next sibling),
  // then a walk from each root.
  std::vector<int> firstChild(static_cast<size_t>(n), -1), nextSibling(static_cast<size_t>(n), -1),
      lastChild(static_cast<size_t>(n), -1);
  for (int i : byIndex) {
    const int p = parent[static_cast<size_t>(i)];
    if (p < 0) continue;
    if (lastChild[static_cast<size_t>(p)] < 0)
      firstChild[static_cast<size_t>(p)] = i;
    else
      nextSibling[static_cast<size_t>(lastChild[static_cast<size_t>(p)])] = i;
    lastChild[static_cast<size_t>(p)] = i;
  }
  lastChild.clear();
  lastChild.shrink_to_fit();
  order->reserve(static_cast<size_t>(n));
  depth->reserve(static_cast<size_t>(n));
  for (int root : byIndex) {
    if (parent[static_cast<size_t>(root)] >= 0) continue;
    // Depth first without a stack of its own: down to the first child, else
    // on to the next sibling of the nearest letter that has one.
    int v = root, d = 0;
    for (;;) {
      order->push_back(v);
      depth->push_back(d);
      if (firstChild[static_cast<size_t>(v)] >= 0) {
        v = firstChild[static_cast<size_t>(v)];
        ++d;
        continue;
      }
      while (v != root && nextSibling[static_cast<size_t>(v)] < 0) {
        v = parent[static_cast<size_t>(v)];
        --d;
      }
      if (v == root) break;
      v = nextSibling[static_cast<size_t>(v)];
    }
  }
}

}  // namespace orv
