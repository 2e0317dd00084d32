// Orvandel - mail/LetterThreads.cc

#include "mail/LetterThreads.h"

#include <algorithm>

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

// A flat table from 64-bit keys (0 is none) to the position first put.
class FirstWith {
 public:
  explicit FirstWith(size_t count) {
    size_t size = 16;
    while (size < count * 2) size <<= 1;
    slots_.assign(size, Slot{0, -1});
    mask_ = size - 1;
  }
  // Keeps position for key unless the key has one already.
  void add(uint64_t key, int position) {
    Slot& s = slots_[slotOf(key)];
    if (s.key == 0) s = Slot{key, position};
  }
  // The position first put with key, -1 when none was.
  int find(uint64_t key) const { return key == 0 ? -1 : slots_[slotOf(key)].position; }

 private:
  struct Slot {
    uint64_t key;
    int position;
  };
  // The slot of key, else the empty one where it would go.
  size_t slotOf(uint64_t key) const {
    uint64_t h = key;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    size_t at = static_cast<size_t>(h) & mask_;
    while (slots_[at].key != 0 && slots_[at].key != key) at = (at + 1) & mask_;
    return at;
  }
  std::vector<Slot> slots_;
  size_t mask_ = 0;
};

}  // namespace

void byDriverOrder(const ThreadLetters& letters, std::vector<int>* out) {
  const std::vector<ThreadLetters::Entry>& entries = letters.entries;
  const size_t n = entries.size();
  out->resize(n);
  if (n == 0) return;
  int low = entries[0].index, high = low;
  bool ordered = true;
  for (size_t i = 1; i < n; ++i) {
    const int index = entries[i].index;
    if (index < entries[i - 1].index) ordered = false;
    low = std::min(low, index);
    high = std::max(high, index);
  }
  if (ordered) {
    for (size_t i = 0; i < n; ++i) (*out)[i] = static_cast<int>(i);
    return;
  }
  const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
  if (range <= 4 * static_cast<uint64_t>(n)) {
    // Counted into their places, each index's positions in their order.
    std::vector<int> start(static_cast<size_t>(range) + 1, 0);
    for (const ThreadLetters::Entry& e : entries) ++start[static_cast<size_t>(e.index - low) + 1];
    for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
    for (size_t i = 0; i < n; ++i)
      (*out)[static_cast<size_t>(start[static_cast<size_t>(entries[i].index - low)]++)] =
          static_cast<int>(i);
    return;
  }
  std::vector<uint64_t> keyed(n);
  for (size_t i = 0; i < n; ++i)
    keyed[i] =
        (static_cast<uint64_t>(static_cast<uint32_t>(entries[i].index) ^ 0x80000000u) << 32) |
        static_cast<uint32_t>(i);
  std::sort(keyed.begin(), keyed.end());
  for (size_t i = 0; i < n; ++i) (*out)[i] = static_cast<int>(keyed[i] & 0xffffffffu);
}

void threadOrder(const ThreadLetters& letters, std::vector<int>* order, std::vector<int>* depth) {
  const std::vector<ThreadLetters::Entry>& entries = letters.entries;
  const int n = static_cast<int>(entries.size());
  order->clear();
  depth->clear();
  if (n == 0) return;
  auto at = [&entries](int i) -> const ThreadLetters::Entry& {
    return entries[static_cast<size_t>(i)];
  };

  // Positions by driver order (ties by position).
  std::vector<int> byIndex;
  byDriverOrder(letters, &byIndex);

  std::vector<int> parent(static_cast<size_t>(n), -1);
  {
    // The first letter in driver order with each id, and with each number.
    FirstWith ids(static_cast<size_t>(n)), numbers(static_cast<size_t>(n));
    for (int i : byIndex) {
      if (at(i).id != 0) ids.add(at(i).id, i);
      if (at(i).number > 0) numbers.add(static_cast<uint64_t>(at(i).number), i);
    }
    // Links by id (the nearest id found), else by the number answered.
    for (int i = 0; i < n; ++i) {
      const ThreadLetters::Entry& e = at(i);
      int p = -1;
      for (uint32_t k = e.parentCount; k > 0 && p < 0; --k) {
        const int found = ids.find(letters.parents[e.firstParent + k - 1]);
        if (found != i) p = found;
      }
      if (p < 0 && e.replyTo > 0) {
        const int found = numbers.find(static_cast<uint64_t>(e.replyTo));
        if (found != i) p = found;
      }
      parent[static_cast<size_t>(i)] = p;
    }
  }
  {
    // A letter still without one goes under the first such letter of its
    // subject, unless it starts a thread: it has an id of its own, answers
    // no id or number, and its subject has no reply prefix.
    FirstWith subjects(static_cast<size_t>(n));
    for (int i : byIndex) {
      if (parent[static_cast<size_t>(i)] >= 0) continue;
      const ThreadLetters::Entry& e = at(i);
      const int first = subjects.find(e.subject);
      if (first < 0) {
        subjects.add(e.subject, i);
        continue;
      }
      const bool starts = e.id != 0 && e.parentCount == 0 && e.replyTo <= 0 && !e.answers;
      if (!starts) parent[static_cast<size_t>(i)] = first;
    }
  }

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
