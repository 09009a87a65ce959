#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace vex {

// Objects in play kept in creation order, in nodes of a pool sized at set-up
// and reused, so steady play allocates nothing; only more objects at once
// than ever before add nodes. Nodes never move, so an object stays where it
// is while others come and go. Removing an object marks its node: walks skip
// it (see Removed), and Sweep unlinks it after the sub-step, so a walk that
// took its successor first stays valid whatever is removed meanwhile. The
// links live apart from the objects: a walk reads a few bytes a node, not a
// cache line of each object. The objects sit in chunks that never move, so
// a node's object is two loads away.
template <typename T>
class cNodePool {
 public:
  static constexpr std::int32_t kEnd = -1;

  // Empties the pool and makes room for `capacity` objects.
  void Reset(std::size_t capacity) {
    chunks.clear();
    count = 0;
    Grow(capacity);
    links.assign(capacity, cLink{});
    freeNodes.clear();
    freeNodes.reserve(capacity);
    // Taken from the back: the first object gets node 0.
    for (std::size_t i = capacity; i-- > 0;)
      freeNodes.push_back(static_cast<std::int32_t>(i));
    pending.clear();
    pending.reserve(capacity);
    head = tail = kEnd;
  }

  // A node linked at the end of the walk; its object is whatever the node
  // held last, for the caller to fill.
  std::int32_t Append() {
    if (freeNodes.empty()) {
      // The lists that follow the nodes grow with them now, so that removals
      // never allocate.
      Grow(count + 1);
      links.emplace_back();
      freeNodes.reserve(count);
      pending.reserve(count);
      freeNodes.push_back(static_cast<std::int32_t>(count - 1));
    }
    const std::int32_t node = freeNodes.back();
    freeNodes.pop_back();
    cLink& n = links[Index(node)];
    n.removed = false;
    n.prev = tail;
    n.next = kEnd;
    if (tail != kEnd)
      links[Index(tail)].next = node;
    else
      head = node;
    tail = node;
    return node;
  }

  std::int32_t First() const { return head; }
  std::int32_t Last() const { return tail; }
  std::int32_t Next(std::int32_t node) const { return links[Index(node)].next; }
  bool Removed(std::int32_t node) const { return links[Index(node)].removed; }
  T& At(std::int32_t node) { return Object(Index(node)); }
  const T& At(std::int32_t node) const { return Object(Index(node)); }
  std::size_t Capacity() const { return count; }
  bool SweepPending() const { return !pending.empty(); }

  // Marks the node removed; false when it already was.
  bool Remove(std::int32_t node) {
    cLink& n = links[Index(node)];
    if (n.removed) return false;
    n.removed = true;
    pending.push_back(node);
    return true;
  }

  // Unlinks the nodes removed since the last sweep and frees them; `erased`
  // sees each object first.
  template <typename Erased>
  void Sweep(Erased&& erased) {
    for (const std::int32_t node : pending) {
      cLink& n = links[Index(node)];
      if (n.prev != kEnd)
        links[Index(n.prev)].next = n.next;
      else
        head = n.next;
      if (n.next != kEnd)
        links[Index(n.next)].prev = n.prev;
      else
        tail = n.prev;
      n.prev = n.next = kEnd;
      n.removed = false;
      erased(Object(Index(node)));
      freeNodes.push_back(node);
    }
    pending.clear();
  }

 private:
  struct cLink {
    std::int32_t prev = kEnd;
    std::int32_t next = kEnd;
    bool removed = false;
  };

  static constexpr std::size_t kChunkShift = 6;
  static constexpr std::size_t kChunk = std::size_t{1} << kChunkShift;

  static std::size_t Index(std::int32_t node) { return static_cast<std::size_t>(node); }
  T& Object(std::size_t i) { return chunks[i >> kChunkShift][i & (kChunk - 1)]; }
  const T& Object(std::size_t i) const { return chunks[i >> kChunkShift][i & (kChunk - 1)]; }
  // Room for `n` nodes.
  void Grow(std::size_t n) {
    while (chunks.size() * kChunk < n)
      chunks.push_back(std::make_unique<T[]>(kChunk));
    count = n;
  }

  std::vector<std::unique_ptr<T[]>> chunks;
  std::size_t count = 0;     // nodes
  std::vector<cLink> links;  // by node
  std::vector<std::int32_t> freeNodes;
  std::vector<std::int32_t> pending;  // removed, waiting for the sweep
  std::int32_t head = kEnd;
  std::int32_t tail = kEnd;
};

}  // namespace vex
