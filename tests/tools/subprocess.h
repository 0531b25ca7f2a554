// A program run in a child process, as a user runs it: its arguments, what it writes on stdout
// and stderr, and how it ended. Stdin is /dev/null.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace ferrodyn {

struct TRun {
  bool Finished = false;  // the program ended within the time allowed
  bool Crashed = true;    // it did not end by exiting (a signal ended it, or it never ended)
  int Status = -1;        // its exit status when it exited
  int Signal = 0;         // the signal that ended it
  std::string Out;
  std::string Err;
};

class TChildProcess {
 public:
  // Starts Program with Args; Started() says whether it did.
  TChildProcess(const std::string& Program, const std::vector<std::string>& Args) {
    int OutPipe[2] = {-1, -1};
    int ErrPipe[2] = {-1, -1};
    if (::pipe2(OutPipe, O_CLOEXEC) != 0) return;
    if (::pipe2(ErrPipe, O_CLOEXEC) != 0) {
      CloseBoth(OutPipe);
      return;
    }
    posix_spawn_file_actions_t Actions;
    ::posix_spawn_file_actions_init(&Actions);
    ::posix_spawn_file_actions_addopen(&Actions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&Actions, OutPipe[1], 1);
    ::posix_spawn_file_actions_adddup2(&Actions, ErrPipe[1], 2);
    std::vector<char*> Argv;
    Argv.push_back(const_cast<char*>(Program.c_str()));
    for (const std::string& A : Args) Argv.push_back(const_cast<char*>(A.c_str()));
    Argv.push_back(nullptr);
    pid_t Pid = -1;
    const int Error = ::posix_spawn(&Pid, Program.c_str(), &Actions, nullptr, Argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&Actions);
    ::close(OutPipe[1]);
    ::close(ErrPipe[1]);
    if (Error != 0) {
      ::close(OutPipe[0]);
      ::close(ErrPipe[0]);
      return;
    }
    FPid = Pid;
    FOut = OutPipe[0];
    FErr = ErrPipe[0];
  }
  TChildProcess(const TChildProcess&) = delete;
  TChildProcess& operator=(const TChildProcess&) = delete;
  // A program still running is killed.
  ~TChildProcess() {
    if (FPid > 0) {
      ::kill(FPid, SIGKILL);
      int Ignored = 0;
      ::waitpid(FPid, &Ignored, 0);
    }
    CloseReadEnds();
  }

  [[nodiscard]] bool Started() const { return FPid > 0 || FEnded; }
  void SendSignal(int Signal) const {
    if (FPid > 0) ::kill(FPid, Signal);
  }

  // Reads stdout and stderr to their end and waits for the program. One still running after
  // Limit is killed and reported as not finished.
  TRun Finish(std::chrono::milliseconds Limit) {
    TRun Run;
    if (FPid <= 0) return Run;
    const auto Deadline = std::chrono::steady_clock::now() + Limit;
    bool InTime = true;
    while (InTime && (FOut >= 0 || FErr >= 0)) {
      pollfd Fds[2] = {{FOut, POLLIN, 0}, {FErr, POLLIN, 0}};
      const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(
          Deadline - std::chrono::steady_clock::now());
      if (Left.count() <= 0) {
        InTime = false;
        break;
      }
      const int Ready = ::poll(Fds, 2, static_cast<int>(Left.count()));
      if (Ready < 0 && errno != EINTR) break;
      if (Ready <= 0) continue;
      Drain(Fds[0], FOut, Run.Out);
      Drain(Fds[1], FErr, Run.Err);
    }
    if (!InTime) ::kill(FPid, SIGKILL);
    int Status = 0;
    const pid_t Waited = ::waitpid(FPid, &Status, 0);
    FPid = -1;
    FEnded = true;
    CloseReadEnds();
    if (Waited < 0 || !InTime) return Run;
    Run.Finished = true;
    Run.Crashed = !WIFEXITED(Status);
    Run.Status = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    Run.Signal = WIFSIGNALED(Status) ? WTERMSIG(Status) : 0;
    return Run;
  }

 private:
  static void CloseBoth(int (&Pipe)[2]) {
    ::close(Pipe[0]);
    ::close(Pipe[1]);
  }
  // Appends what the pipe holds; closes it at its end.
  static void Drain(const pollfd& Polled, int& Fd, std::string& To) {
    if (Fd < 0 || (Polled.revents & (POLLIN | POLLHUP | POLLERR)) == 0) return;
    char Buffer[65536];
    const ssize_t N = ::read(Fd, Buffer, sizeof Buffer);
    if (N > 0) {
      To.append(Buffer, static_cast<std::size_t>(N));
    } else if (N == 0 || errno != EINTR) {
      ::close(Fd);
      Fd = -1;
    }
  }
  void CloseReadEnds() {
    if (FOut >= 0) ::close(FOut);
    if (FErr >= 0) ::close(FErr);
    FOut = FErr = -1;
  }

  pid_t FPid = -1;
  bool FEnded = false;
  int FOut = -1;
  int FErr = -1;
};

// Runs Program with Args to its end, allowing it Limit.
inline TRun RunProgram(const std::string& Program, const std::vector<std::string>& Args,
                       std::chrono::milliseconds Limit = std::chrono::minutes(5)) {
  TChildProcess Child(Program, Args);
  return Child.Finish(Limit);
}

}  // namespace ferrodyn
