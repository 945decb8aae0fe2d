// Worker processes for --jobs: the search drives the game's one world, so a
// second core needs a second process. Each worker is forked after the level
// is started, keeps its own copy of the world, and expands the states it is
// sent (through a pipe, as state codes) exactly as the search process would.
// The search process expands a share of each batch itself and merges all
// results in the batch's order, so every job count gives the same search.
#pragma once
#include <string>
#include <vector>

#include "solver/expander.h"

class WorkerPool {
 public:
  ~WorkerPool();
  // Starts jobs - 1 workers; false (with the reason) when one cannot be made.
  bool start(Expander* expander, int jobs, std::string* error);
  void expandBatch(const std::vector<std::string>& codes, std::vector<Expansion>* out);
  // CPU seconds used by this process and the workers together.
  double cpuSeconds() const;

 private:
  struct Worker {
    int pid = -1;
    int toWorker = -1;
    int fromWorker = -1;
    double cpuSeconds = 0;  // as it last reported
  };
  bool send(Worker& worker, const std::vector<std::string>& codes, size_t first, size_t count);
  bool receive(Worker& worker, std::vector<Expansion>* out, size_t first, size_t count);
  void stop(Worker& worker);

  Expander* expander_ = nullptr;
  std::vector<Worker> workers_;
};
