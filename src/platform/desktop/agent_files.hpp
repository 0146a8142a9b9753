// What keeps the reminders agent of a data folder to one process and
// brings it back at each log-in: a lock on the folder's reminders.lock
// (which holds the agent's process id), the autostart entry of the user's
// session (XDG autostart), and the folder's reminders.state (up to which
// prayer the reminders are done, so that a restarted agent repeats none).
#pragma once

#include <optional>
#include <string>

#include "platform/file_descriptor.hpp"

namespace platform::desktop {

class AgentLock {
 public:
  // The folder's lock, or nothing while another process holds it.
  static std::optional<AgentLock> take(const std::string& folder);

 private:
  explicit AgentLock(Fd fd) : fd_(std::move(fd)) {}
  Fd fd_;  // locked while it is open
};

bool agent_running(const std::string& folder);
// Ends the folder's agent, if one runs.
void stop_agent(const std::string& folder);
// Starts `program --reminders --data-dir folder` in a session of its own,
// not waited for; false when it could not be started.
bool start_agent(const std::string& program, const std::string& folder);

// The session's autostart entry for the folder's agent.
std::string autostart_entry(const std::string& folder);
bool install_autostart(const std::string& program, const std::string& folder);
void remove_autostart(const std::string& folder);

std::optional<double> read_done_until(const std::string& folder);
void write_done_until(const std::string& folder, double done_until);

}  // namespace platform::desktop
