// Runs the live game server's connection benchmark (bench/live/connections.js, a Node.js load
// tool) and passes its figures through: 10,000 concurrent clients on one server process and on
// two processes joined by Redis, each set against a bare Socket.IO server measured in the same
// run. Arguments go to the load tool (--clients N, --threads N).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  // Every client holds a descriptor in the load tool and one in a server: lift the soft limit as
  // far as the hard one allows (children inherit it). A lower hard limit needs `ulimit -n`.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  const std::string source = QUILL_SOURCE_DIR;
  // The server's npm packages (socket.io, the Redis adapter and the test client) come from its lock file.
  std::string deps = "bash '" + source + "/scripts/live-server.sh' deps";
  if (std::system(deps.c_str()) != 0) {
    std::fprintf(stderr, "the live server's packages could not be installed (needs Node.js and npm)\n");
    return 1;
  }
  std::vector<std::string> args = {"node", source + "/bench/live/connections.js"};
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  std::vector<char*> argp;
  for (std::string& a : args) argp.push_back(a.data());
  argp.push_back(nullptr);
  execvp("node", argp.data());
  std::perror("node");
  return 1;
}
