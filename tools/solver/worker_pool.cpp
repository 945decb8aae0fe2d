// The workers and their pipes. A request is a count and the codes; a reply
// is the worker's CPU time, then every expansion with its children. A worker
// that fails is stopped and its share expanded here instead.
#include "tools/solver/worker_pool.h"

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstring>

namespace {

// Reports the calling process's own CPU time, so a worker sends its own figure in each reply.
double ownCpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// write may take fewer bytes than asked, so it is repeated; an error or a write of zero bytes
// fails the whole call.
bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool readAll(int fd, void* to, size_t size) {
  char* p = static_cast<char*>(to);
  while (size > 0) {
    ssize_t n = read(fd, p, size);
    // read returns 0 when the other end has closed the pipe, so a closed pipe counts as failure.
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

template <typename T>
void put(std::string* out, T value) {
  // Values go as raw host bytes; both ends are the same forked program, so the layouts agree.
  out->append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T>
bool get(int fd, T* value) {
  return readAll(fd, value, sizeof *value);
}

void putBytes(std::string* out, const std::string& bytes) {
  put(out, static_cast<uint32_t>(bytes.size()));
  out->append(bytes);
}

bool getBytes(int fd, std::string* bytes) {
  uint32_t size = 0;
  if (!get(fd, &size)) return false;
  bytes->resize(size);
  // An empty string needs no read.
  return size == 0 || readAll(fd, &(*bytes)[0], size);
}

// Each reply is the CPU time, then every expansion in its request order; receive and readExpansion
// read in this exact order.
std::string encodeReply(const std::vector<Expansion>& expansions) {
  std::string out;
  put(&out, ownCpuSeconds());
  for (const Expansion& e : expansions) {
    put(&out, e.regionKey);
    put(&out, e.movesPlayed);
    put(&out, e.failedRestores);
    put(&out, static_cast<uint32_t>(e.children.size()));
    for (const Child& c : e.children) {
      put(&out, c.hash);
      put(&out, c.edge);
      put(&out, c.slots);
      put(&out, c.steps);
      put(&out, static_cast<uint8_t>(c.solves));
      put(&out, c.estimate);
      putBytes(&out, c.code);
    }
  }
  return out;
}

bool readExpansion(int fd, Expansion* e) {
  uint32_t children = 0;
  *e = Expansion();
  if (!get(fd, &e->regionKey) || !get(fd, &e->movesPlayed) || !get(fd, &e->failedRestores) ||
      !get(fd, &children))
    return false;
  e->children.resize(children);
  for (Child& c : e->children) {
    uint8_t solves = 0;
    if (!get(fd, &c.hash) || !get(fd, &c.edge) || !get(fd, &c.slots) || !get(fd, &c.steps) ||
        !get(fd, &solves) || !get(fd, &c.estimate) || !getBytes(fd, &c.code))
      return false;
    c.solves = solves != 0;
  }
  return true;
}

// A worker's whole life: read a batch, expand it, answer; end when the pipe closes.
[[noreturn]] void serve(Expander* expander, int in, int out) {
  std::vector<std::string> codes;
  std::vector<Expansion> expansions;
  uint32_t count = 0;
  // The loop ends when the request pipe closes, which is what stop does.
  while (get(in, &count)) {
    codes.resize(count);
    expansions.resize(count);
    bool ok = true;
    for (std::string& code : codes) ok = ok && getBytes(in, &code);
    if (!ok) break;
    for (size_t i = 0; i < count; i++) expander->expand(codes[i], &expansions[i]);
    if (!writeAll(out, encodeReply(expansions))) break;
  }
  // _exit skips the atexit handlers and stdio flushing inherited from the search process.
  _exit(0);
}

}  // namespace

WorkerPool::~WorkerPool() {
  for (Worker& worker : workers_) stop(worker);
}

bool WorkerPool::start(Expander* expander, int jobs, std::string* error) {
  expander_ = expander;
  signal(SIGPIPE, SIG_IGN);  // a worker that died shows as a failed write
  // jobs counts the search process too; for example, jobs = 4 starts three workers.
  for (int i = 1; i < jobs; i++) {
    int request[2], reply[2];
    if (pipe(request) != 0 || pipe(reply) != 0) {
      *error = std::string("cannot make a pipe for a worker: ") + strerror(errno);
      return false;
    }
    // Flushing before fork keeps buffered output from being written by both processes.
    fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
      *error = std::string("cannot start a worker: ") + strerror(errno);
      return false;
    }
    if (pid == 0) {
      close(request[1]);
      close(reply[0]);
      // The pipes of the workers made before belong to the search process.
      for (Worker& other : workers_) {
        close(other.toWorker);
        close(other.fromWorker);
      }
      // serve never returns, so the child never reaches the parent's code below.
      serve(expander, request[0], reply[1]);
    }
    close(request[0]);
    close(reply[1]);
    Worker worker;
    worker.pid = pid;
    worker.toWorker = request[1];
    worker.fromWorker = reply[0];
    workers_.push_back(worker);
  }
  return true;
}

void WorkerPool::stop(Worker& worker) {
  if (worker.pid < 0) return;
  // Closing the request pipe makes the worker's read fail, so it exits and waitpid can reap it. A
  // pid of -1 marks the worker as stopped, so later calls skip it.
  close(worker.toWorker);
  close(worker.fromWorker);
  waitpid(worker.pid, nullptr, 0);
  worker.pid = -1;
}

bool WorkerPool::send(Worker& worker, const std::vector<std::string>& codes, size_t first, size_t count) {
  std::string request;
  put(&request, static_cast<uint32_t>(count));
  for (size_t i = first; i < first + count; i++) putBytes(&request, codes[i]);
  return writeAll(worker.toWorker, request);
}

bool WorkerPool::receive(Worker& worker, std::vector<Expansion>* out, size_t first, size_t count) {
  if (!get(worker.fromWorker, &worker.cpuSeconds)) return false;
  for (size_t i = first; i < first + count; i++)
    if (!readExpansion(worker.fromWorker, &(*out)[i])) return false;
  return true;
}

void WorkerPool::expandBatch(const std::vector<std::string>& codes, std::vector<Expansion>* out) {
  size_t shares = workers_.size() + 1;
  // Example: with 10 codes and 2 workers, the share is 4; codes 0 to 3 stay here, 4 to 7 go to
  // worker 0, and 8 and 9 go to worker 1.
  size_t share = (codes.size() + shares - 1) / shares;
  std::vector<bool> sent(workers_.size(), false);
  // The first share stays here; the others go out first, so all run at once.
  for (size_t w = 0; w < workers_.size(); w++) {
    // first is clamped to the end of codes, so workers past the end get a count of 0 and are not
    // sent anything.
    size_t first = std::min(codes.size(), (w + 1) * share);
    size_t count = std::min(share, codes.size() - first);
    sent[w] = count > 0 && workers_[w].pid >= 0 && send(workers_[w], codes, first, count);
  }
  for (size_t i = 0; i < std::min(share, codes.size()); i++) expander_->expand(codes[i], &(*out)[i]);
  for (size_t w = 0; w < workers_.size(); w++) {
    size_t first = std::min(codes.size(), (w + 1) * share);
    size_t count = std::min(share, codes.size() - first);
    if (count == 0) continue;
    // A worker whose send or reply failed is stopped for good and its share expanded here, so out
    // is filled either way.
    if (sent[w] && receive(workers_[w], out, first, count)) continue;
    stop(workers_[w]);
    for (size_t i = first; i < first + count; i++) expander_->expand(codes[i], &(*out)[i]);
  }
}

double WorkerPool::cpuSeconds() const {
  double total = ownCpuSeconds();
  // A stopped worker keeps its last reported figure in the total.
  for (const Worker& worker : workers_) total += worker.cpuSeconds;
  return total;
}
