// The search strategies: the stored states (a record per state, its code in
// an arena, a hash table to find it again), the open states (buckets by cost
// for the uniform-cost searches, a heap by estimate for best-first), and the
// merge of each batch of expansions, always in the batch's order.
#include "solver/search_engine.h"

#include <algorithm>
#include <queue>

const char* const STRATEGY_NAMES[] = {"best-first", "fewest-slots", "fewest-steps"};

namespace {

// States expanded in one batch. Best-first takes a fixed few, so that its
// order does not depend on how the batches are expanded; the uniform-cost
// searches give the same result at any batch size and take more, which
// keeps worker processes busy.
constexpr size_t BEST_FIRST_BATCH = 16;
constexpr size_t UNIFORM_COST_BATCH = 256;
constexpr size_t ARENA_BLOCK = 1 << 20;
constexpr uint32_t NO_NODE = UINT32_MAX;

struct Node {
  uint64_t codeAt;  // block * ARENA_BLOCK + offset
  uint32_t parent;
  uint16_t edge;
  uint16_t codeLength;
  uint16_t cost;   // in the strategy's measure
  uint16_t slots;  // 400 ms slots from the start
  bool expanded;
};

// Open addressing over 64-bit hashes (0 marks a free slot); a state is known
// by its hash alone: among two million states the odds that two different
// ones share a hash are about one in ten million.
class HashIndex {
 public:
  HashIndex() : keys_(1 << 16, 0), values_(1 << 16, NO_NODE) {}
  // The value stored for the hash, or NO_NODE.
  uint32_t find(uint64_t hash) const {
    size_t mask = keys_.size() - 1;
    for (size_t i = fixed(hash) & mask;; i = (i + 1) & mask) {
      if (keys_[i] == fixed(hash)) return values_[i];
      if (keys_[i] == 0) return NO_NODE;
    }
  }
  void insert(uint64_t hash, uint32_t value) {
    if ((count_ + 1) * 2 > keys_.size()) grow();
    size_t mask = keys_.size() - 1;
    for (size_t i = fixed(hash) & mask;; i = (i + 1) & mask) {
      if (keys_[i] == 0 || keys_[i] == fixed(hash)) {
        count_ += keys_[i] == 0;
        keys_[i] = fixed(hash);
        values_[i] = value;
        return;
      }
    }
  }
  size_t bytes() const { return keys_.size() * (sizeof(uint64_t) + sizeof(uint32_t)); }

 private:
  static uint64_t fixed(uint64_t hash) { return hash ? hash : 1; }
  void grow() {
    std::vector<uint64_t> oldKeys(keys_.size() * 2, 0);
    std::vector<uint32_t> oldValues(values_.size() * 2, NO_NODE);
    oldKeys.swap(keys_);
    oldValues.swap(values_);
    count_ = 0;
    for (size_t i = 0; i < oldKeys.size(); i++)
      if (oldKeys[i]) insert(oldKeys[i], oldValues[i]);
  }
  std::vector<uint64_t> keys_;
  std::vector<uint32_t> values_;
  size_t count_ = 0;
};

struct OpenEntry {
  int64_t priority;
  uint32_t node;
  bool operator<(const OpenEntry& o) const {  // the heap's top is the least
    return priority != o.priority ? priority > o.priority : node > o.node;
  }
};

}  // namespace

struct Search::Store {
  std::vector<Node> nodes;
  std::vector<std::unique_ptr<char[]>> blocks;
  size_t blockUsed = ARENA_BLOCK;
  HashIndex index;
  HashIndex regions;                           // best-first: region keys expanded
  std::vector<std::vector<uint32_t>> buckets;  // uniform cost: open nodes by cost
  std::vector<size_t> bucketRead;              // how far each bucket was taken
  size_t lowest = 0;
  std::priority_queue<OpenEntry> heap;  // best-first

  uint32_t add(const std::string& code, uint32_t parent, uint16_t edge, uint16_t cost, uint16_t slots) {
    if (blockUsed + code.size() > ARENA_BLOCK) {
      blocks.emplace_back(new char[ARENA_BLOCK]);
      blockUsed = 0;
    }
    uint64_t at = (blocks.size() - 1) * ARENA_BLOCK + blockUsed;
    std::copy(code.begin(), code.end(), blocks.back().get() + blockUsed);
    blockUsed += code.size();
    nodes.push_back(Node{at, parent, edge, static_cast<uint16_t>(code.size()), cost, slots, false});
    return static_cast<uint32_t>(nodes.size() - 1);
  }
  std::string code(uint32_t node) const {
    const Node& n = nodes[node];
    const char* start = blocks[n.codeAt / ARENA_BLOCK].get() + n.codeAt % ARENA_BLOCK;
    return std::string(start, n.codeLength);
  }
  void pushBucket(uint32_t node) {
    size_t cost = nodes[node].cost;
    if (buckets.size() <= cost) {
      buckets.resize(cost + 1);
      bucketRead.resize(cost + 1, 0);
    }
    buckets[cost].push_back(node);
    lowest = std::min(lowest, cost);
  }
};

namespace {

bool recordRegion(void* context, uint64_t key) {
  HashIndex* regions = static_cast<HashIndex*>(context);
  if (regions->find(key) != NO_NODE) return true;
  regions->insert(key, 0);
  return false;
}

}  // namespace

Search::Search(Expander* expander, Strategy strategy, const SearchBudget& budget)
    : expander_(expander), strategy_(strategy), budget_(budget), store_(new Store()) {
  uint32_t root = store_->add(expander_->rootCode(), NO_NODE, 0, 0, 0);
  store_->index.insert(hashCode(expander_->rootCode()), root);
  if (strategy_ == STRATEGY_BEST_FIRST)
    store_->heap.push(OpenEntry{0, root});
  else
    store_->pushBucket(root);
}

Search::~Search() {}

long Search::nodes() const { return static_cast<long>(store_->nodes.size()); }

size_t Search::bytes() const {
  return store_->nodes.capacity() * sizeof(Node) + store_->blocks.size() * ARENA_BLOCK +
         store_->index.bytes() + store_->regions.bytes();
}

void Search::expandInProcess(const std::vector<std::string>& codes, std::vector<Expansion>* out) {
  bool bestFirst = strategy_ == STRATEGY_BEST_FIRST;
  for (size_t i = 0; i < codes.size(); i++)
    expander_->expand(codes[i], &(*out)[i], bestFirst ? recordRegion : nullptr, &store_->regions);
}

// The next states to expand: the least estimates, or the cheapest bucket.
// False when none is left.
bool Search::popBatch(std::vector<uint32_t>* batch) {
  Store& s = *store_;
  batch->clear();
  if (strategy_ == STRATEGY_BEST_FIRST) {
    while (batch->size() < BEST_FIRST_BATCH && !s.heap.empty()) {
      batch->push_back(s.heap.top().node);
      s.heap.pop();
    }
    return !batch->empty();
  }
  for (; s.lowest < s.buckets.size(); s.lowest++) {
    std::vector<uint32_t>& bucket = s.buckets[s.lowest];
    size_t& read = s.bucketRead[s.lowest];
    // Every state of a solution cheaper than the best found passes through a
    // bucket cheaper than it (a slot costs at least 1; a wait costs no step).
    int minimumEdge = strategy_ == STRATEGY_FEWEST_SLOTS ? 1 : 0;
    if (bestCost_ >= 0 && static_cast<int>(s.lowest) + minimumEdge >= bestCost_) return false;
    while (read < bucket.size() && batch->size() < UNIFORM_COST_BATCH) {
      uint32_t node = bucket[read++];
      // A state met again more cheaply sits in an earlier bucket too.
      if (!s.nodes[node].expanded && s.nodes[node].cost == s.lowest) {
        s.nodes[node].expanded = true;
        batch->push_back(node);
      }
    }
    if (!batch->empty()) return true;
    std::vector<uint32_t>().swap(bucket);
  }
  return false;
}

void Search::addChild(uint32_t parent, const Child& child) {
  Store& s = *store_;
  const Node& from = s.nodes[parent];
  int slots = from.slots + child.slots;
  int cost = strategy_ == STRATEGY_FEWEST_STEPS ? from.cost + child.steps : slots;
  if (slots > budget_.maxMoves) {
    cutByMoves_ = true;
    return;
  }
  if ((budget_.bound > 0 && cost >= budget_.bound) || (bestCost_ >= 0 && cost >= bestCost_)) return;
  if (child.solves) {
    bestCost_ = cost;
    bestParent_ = parent;
    bestEdge_ = child.edge;
    return;
  }
  uint32_t node = s.index.find(child.hash);
  if (node == NO_NODE) {
    if (static_cast<long>(s.nodes.size()) >= budget_.maxNodes) {
      status_ = SEARCH_GAVE_UP;
      return;
    }
    node = s.add(child.code, parent, child.edge, static_cast<uint16_t>(cost), static_cast<uint16_t>(slots));
    s.index.insert(child.hash, node);
  } else {
    Node& known = s.nodes[node];
    bool cheaper = cost < known.cost || (cost == known.cost && slots < known.slots);
    if (strategy_ == STRATEGY_BEST_FIRST || known.expanded || !cheaper) return;
    known.parent = parent;
    known.edge = child.edge;
    known.cost = static_cast<uint16_t>(cost);
    known.slots = static_cast<uint16_t>(slots);
  }
  if (strategy_ == STRATEGY_BEST_FIRST)
    s.heap.push(OpenEntry{static_cast<int64_t>(child.estimate) << 16 | slots, node});
  else
    s.pushBucket(node);
}

void Search::merge(uint32_t parent, Expansion& expansion) {
  if (expansion.skipped) return;
  // Worker processes cannot see which regions were expanded: their repeats are dropped here.
  bool checked = strategy_ != STRATEGY_BEST_FIRST || expansion.regionChecked;
  if (!checked && expansion.regionKey && recordRegion(&store_->regions, expansion.regionKey)) return;
  for (const Child& child : expansion.children) {
    addChild(parent, child);
    if (status_ != SEARCH_RUNNING) return;
    if (strategy_ == STRATEGY_BEST_FIRST && bestCost_ >= 0) return;
  }
}

void Search::finish(bool exhausted) {
  // A state that could not be put back hides the moves from it: nothing is proven.
  if (failedRestores_ > 0) exhausted = false;
  if (bestCost_ >= 0) {
    status_ = SEARCH_SOLVED;
    proven_ = strategy_ != STRATEGY_BEST_FIRST && exhausted;
    return;
  }
  status_ = exhausted && !cutByMoves_ ? SEARCH_UNSOLVED : SEARCH_GAVE_UP;
  proven_ = status_ == SEARCH_UNSOLVED;
}

SearchStatus Search::run(long states) {
  std::vector<uint32_t> batch;
  std::vector<std::string> codes;
  std::vector<Expansion> expansions;
  while (status_ == SEARCH_RUNNING && states > 0) {
    if (!popBatch(&batch)) {
      finish(true);
      break;
    }
    codes.resize(batch.size());
    for (size_t i = 0; i < batch.size(); i++) codes[i] = store_->code(batch[i]);
    expansions.resize(batch.size());
    if (batchExpand_)
      batchExpand_(codes, &expansions);
    else
      expandInProcess(codes, &expansions);
    for (size_t i = 0; i < batch.size() && status_ == SEARCH_RUNNING; i++) {
      movesPlayed_ += expansions[i].movesPlayed;
      failedRestores_ += expansions[i].failedRestores;
      merge(batch[i], expansions[i]);
    }
    expanded_ += static_cast<long>(batch.size());
    states -= static_cast<long>(batch.size());
    if (strategy_ == STRATEGY_BEST_FIRST && bestCost_ >= 0) finish(false);
  }
  if (status_ == SEARCH_GAVE_UP && bestCost_ >= 0) {
    status_ = SEARCH_SOLVED;  // a solution found, its proof cut short
    proven_ = false;
  }
  return status_;
}

std::string Search::solution() {
  if (bestCost_ < 0) return "";
  std::string moves = expander_->edgeMoves(store_->code(bestParent_), bestEdge_);
  for (uint32_t node = bestParent_; store_->nodes[node].parent != NO_NODE;
       node = store_->nodes[node].parent) {
    const Node& n = store_->nodes[node];
    moves.insert(0, expander_->edgeMoves(store_->code(n.parent), n.edge));
  }
  return moves;
}
