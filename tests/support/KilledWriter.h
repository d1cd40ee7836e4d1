#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace gv::testing {

/// Runs `write` in a forked child and kills it with SIGKILL at the moment it chooses: the child
/// calls `atKillPoint()` once its half-done work is in place, and is killed there, as a crash or a
/// power cut would stop a real writer.
inline void RunWriterAndKillIt(const std::function<void(const std::function<void()>& atKillPoint)>& write) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    write([&] {
      const char byte = 1;
      (void)!::write(ready[1], &byte, 1);
      for (;;) pause();
    });
    _exit(0);
  }
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
}

}  // namespace gv::testing
