/*
 * Runs a child program with its stdout on a pipe, reads that pipe to its end and then waits for
 * the exit, timing it all from one clock started just before the spawn. The memory readers parse
 * the kernel's text under /proc, so this code needs Linux.
 */
#include "bench/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace wh::bench {

namespace {
// A "Vm...:  1234 kB" line of /proc/self/status, in bytes.
double statusBytes(const std::string& key) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) * 1024;
  throw std::runtime_error("no " + key + " in /proc/self/status");
}
}  // namespace

Finished runProgram(const std::string& program, const std::vector<std::string>& args,
                    const std::vector<std::string>& env) {
  std::vector<std::string> argStrings = {program};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  // The pointers are taken only once argStrings is complete, since a later insertion could move
  // the strings and leave them dangling. The list must end in a null pointer.
  std::vector<char*> argv;
  for (auto& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
  envStrings.insert(envStrings.end(), env.begin(), env.end());
  std::vector<char*> envp;
  for (auto& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);

  int out[2];
  if (::pipe(out) != 0) throw std::runtime_error("no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);

  Finished f;
  const auto start = std::chrono::steady_clock::now();
  auto since = [&start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  pid_t pid = 0;
  const int err = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  ::close(out[1]);
  // posix_spawn returns its error number instead of setting errno.
  if (err != 0) {
    ::close(out[0]);
    posix_spawn_file_actions_destroy(&actions);
    throw std::runtime_error("cannot start " + program + ": " + std::strerror(err));
  }
  // With the parent's write end closed, read returns 0 once the child's side is closed too.
  // Reading comes before waitpid because a child with more output than the pipe holds would block
  // and never exit.
  char buf[4096];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    const bool firstLine = f.output.find('\n') == std::string::npos;
    f.output.append(buf, size_t(n));
    // Taken when the chunk that brings the first newline arrives; output without a newline leaves
    // it 0, which the start-up cases treat as a failure.
    if (firstLine && f.output.find('\n') != std::string::npos) f.firstLine = since();
  }
  ::close(out[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  f.seconds = since();
  f.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  posix_spawn_file_actions_destroy(&actions);
  return f;
}

std::string selfProgram() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

double residentBytes() { return statusBytes("VmRSS"); }
double peakResidentBytes() { return statusBytes("VmHWM"); }

void resetPeakResident() {
  // Writing 5 resets the peak resident size to the present one.
  std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace wh::bench
