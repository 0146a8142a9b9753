// The reminders agent against a real private session bus with a test
// notification service (python3-dbusmock's notification daemon): a second
// agent of the same folder exits; the agent stopped over a reminder's time
// (as a machine asleep) shows it when it goes on; it ends when the switch
// is turned off; with a content pack that gives the reminder's sound, it
// plays it (to SDL's disk driver, a file). The place is one where Dhuhr comes within the next minute
// or two, so that the agent waits for a real prayer on the real clock.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "app_runner.hpp"
#include "packs/pack_builder.hpp"
#include "platform/desktop/desktop_notifications.hpp"
#include "times/prayer_times.hpp"
#include "times/solar.hpp"

namespace {

using namespace std::chrono_literals;

constexpr const char* kPython = "/usr/bin/python3";

double now_seconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A program started in the background with extra environment variables.
// Its standard output and error go to `out_file`.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& out_file) {
  pid_t pid = ::fork();
  if (pid == 0) {
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
    if (FILE* out = std::fopen(out_file.c_str(), "w")) {
      ::dup2(fileno(out), STDOUT_FILENO);
      ::dup2(fileno(out), STDERR_FILENO);
    }
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  return pid;
}

std::string output_of(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    ::pclose(p);
  }
  return out;
}

// A private session bus and the test notification service on it.
struct TestBus {
  TestBus() {
    std::string started = output_of("dbus-daemon --session --fork --print-address=1 --print-pid=1");
    size_t line = started.find('\n');
    address = started.substr(0, line);
    daemon = pid_t(std::atol(started.substr(line + 1).c_str()));
    service = spawn({kPython, "-m", "dbusmock", "--template", "notification_daemon"},
                    {"DBUS_SESSION_BUS_ADDRESS=" + address}, "/dev/null");
    for (int i = 0; i < 100 && calls().find("@a(tsav)") == std::string::npos && calls().find("Notify") == std::string::npos; ++i)
      std::this_thread::sleep_for(100ms);
  }
  ~TestBus() {
    if (service > 0) ::kill(service, SIGTERM), ::waitpid(service, nullptr, 0);
    if (daemon > 0) ::kill(daemon, SIGTERM);
  }
  // The calls the service has had, as gdbus prints them (in UTF-8 whatever
  // the locale the tests run in: in the C locale it prints "?" for Arabic).
  std::string calls() const {
    return output_of("LC_ALL=C.UTF-8 DBUS_SESSION_BUS_ADDRESS=" + test::quoted(address) +
                     " gdbus call --session --dest org.freedesktop.Notifications --object-path "
                     "/org/freedesktop/Notifications --method org.freedesktop.DBus.Mock.GetCalls 2>/dev/null");
  }
  std::string address;
  pid_t daemon = -1, service = -1;
};

bool have_tools() {
  return std::system("command -v dbus-daemon gdbus >/dev/null 2>&1") == 0 &&
         std::system((std::string(kPython) + " -c 'import dbusmock' 2>/dev/null").c_str()) == 0;
}

// A longitude on the equator where Dhuhr (Muslim World League, UTC) comes
// between `soonest` and `latest` seconds from now, and that Dhuhr.
std::pair<double, times::Instant> place_of_a_coming_dhuhr(double soonest, double latest) {
  double now = now_seconds();
  times::CivilDate today = times::civil_from_days(long(std::floor(now / 86400)));
  auto utc = [](times::Instant) { return 0L; };
  for (double longitude = -179.9; longitude < 180; longitude += 0.05)
    for (long day : {0L, 1L}) {
      auto t = times::prayer_times(times::civil_from_days(times::days_from_civil(today) + day), {0, longitude}, {}, utc);
      if (t && double((*t)[times::Time::Dhuhr]) >= now + soonest && double((*t)[times::Time::Dhuhr]) <= now + latest)
        return {longitude, (*t)[times::Time::Dhuhr]};
    }
  return {0, 0};
}

void write_ini(test::TempDir& data, double longitude, int on) {
  data.write("app.ini", "[app]\n3=1\n1=" + std::to_string(on) + "\n[Location]\nlatitude=0\nlongitude=" +
                            std::to_string(longitude) + "\ntimezone=Etc/UTC\nname=خط الاستواء\n");
}

bool wait_for(const std::function<bool()>& done, std::chrono::seconds limit) {
  for (auto until = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < until;) {
    if (done()) return true;
    std::this_thread::sleep_for(200ms);
  }
  return done();
}

// The bytes of the sound played to SDL's disk driver that are not silence.
size_t loud_bytes(const std::string& raw) {
  return size_t(std::count_if(raw.begin(), raw.end(), [](char c) { return c != 0; }));
}

TEST(ReminderAgent, RemindsOnceOnARealBusAfterASleepPlaysThePacksSoundAndEndsWhenSwitchedOff) {
  if (!have_tools()) FAIL() << "the test command installs dbus-daemon, libglib2.0-bin and python3-dbusmock";
  TestBus bus;
  ASSERT_FALSE(bus.address.empty());
  auto [longitude, dhuhr] = place_of_a_coming_dhuhr(20, 80);
  ASSERT_NE(dhuhr, 0);
  test::TempDir data;
  write_ini(data, longitude, 1);
  test::TestPack call;
  call.name = "reminder-sound";
  call.files["sounds/snd_Reminder.ogg"] =
      test::file_bytes(std::string(PRAYER_APP_SOURCE_DIR) + "/tests/platform/sounds/tone-3s.ogg");
  test::write_archive(data.file("call.tar.gz"), test::Form::tar_gz, call.entries());
  test::Run installed = test::run_app({"--install-pack", data.file("call.tar.gz"), "--data-dir", data.path});
  ASSERT_EQ(installed.status, 0) << installed.err;
  std::vector<std::string> env = {"DBUS_SESSION_BUS_ADDRESS=" + bus.address, "NO_AT_BRIDGE=1",
                                  "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + data.file("played.raw")};
  pid_t agent = spawn({PRAYER_APP_EXE, "--reminders", "--data-dir", data.path}, env, data.file("agent.err"));
  ASSERT_TRUE(wait_for([&] { return !data.read("reminders.lock").empty(); }, 10s)) << "the agent took its lock";

  test::Run second = test::run_app({"--reminders", "--data-dir", data.path});
  EXPECT_EQ(second.status, 0);
  EXPECT_NE(second.out.find("already running"), std::string::npos) << second.out;

  // Asleep over Dhuhr, and woken a few seconds after it.
  ::kill(agent, SIGSTOP);
  while (now_seconds() < double(dhuhr) + 3) std::this_thread::sleep_for(200ms);
  EXPECT_EQ(bus.calls().find("Notify"), std::string::npos) << "nothing while asleep";
  ::kill(agent, SIGCONT);
  ASSERT_TRUE(wait_for([&] { return bus.calls().find("Notify") != std::string::npos; }, 10s))
      << data.read("agent.err");
  std::string calls = bus.calls();
  EXPECT_NE(calls.find("صلاة الظهر"), std::string::npos) << calls;
  EXPECT_NE(calls.find("في خط الاستواء"), std::string::npos) << calls;
  EXPECT_TRUE(wait_for([&] { return loud_bytes(data.read("played.raw")) > 44100; }, 10s))
      << "the pack's three-second tone played";
  std::this_thread::sleep_for(3s);
  size_t first = bus.calls().find("Notify");
  EXPECT_EQ(bus.calls().find("Notify", first + 1), std::string::npos) << "once";

  write_ini(data, longitude, 0);
  int status = -1;
  EXPECT_TRUE(wait_for([&] { return ::waitpid(agent, &status, WNOHANG) == agent; }, 10s)) << "ends when switched off";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  if (!WIFEXITED(status)) ::kill(agent, SIGKILL), ::waitpid(agent, nullptr, 0);
  EXPECT_EQ(data.read("agent.err"), "prayer-app: content packs in use: reminder-sound 1.0\n");
}

TEST(DesktopNotifications, WithoutAServiceSaySoOnceAndTryAgainEachTime) {
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
  platform::desktop::DesktopNotifications notifications("Prayer");
  testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) {
    notifications.notify("صلاة الظهر", "الظهر 12:25");
    EXPECT_FALSE(notifications.last_shown());
  }
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("prayer-app: reminders: "), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
}

}  // namespace
