/*
 * Runs the resource generator as a child process for the tests. RunAssetgen spawns
 * ASSETGEN_PROGRAM with its standard output sent to /dev/null and waits for it to exit.
 * GeneratedResources builds the argument list, a target folder inside its own temporary folder
 * plus an optional --only list, and keeps the exit status.
 */
#include "GeneratedResources.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

int RunAssetgen(const std::vector<std::string>& arguments) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> words = {ASSETGEN_PROGRAM};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) {
    // argv points into the strings of words, so words must stay alive and unchanged until
    // posix_spawn returns.
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned =
      posix_spawn(&child, words[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    return -1;
  }
  int status = 0;
  // A child ended by a signal gives -1, like a failed spawn, which no real exit status (0..255)
  // can be.
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    return -1;
  }
  return WEXITSTATUS(status);
}

GeneratedResources::GeneratedResources(const std::vector<std::string>& parts)
    : m_root(m_folder.File("resources")) {
  std::vector<std::string> arguments = {m_root};
  if (!parts.empty()) {
    std::string list;
    for (const std::string& part : parts) {
      // For {"pieces", "boards"} this gives "pieces,boards".
      list += (list.empty() ? "" : ",") + part;
    }
    arguments.push_back("--only");
    arguments.push_back(list);
  }
  m_exitStatus = RunAssetgen(arguments);
}
