// The Windows console backend on a console: waits that drop the input events that are no
// keys, screen changes, dropped type-ahead, the session's modes, and the screen buffer of
// the session's own. Each case runs in a
// child process of this test binary that has a console of its own (a pseudo console), as
// the program has when it runs in a console window; the child runs the disabled test of
// the same name in ConsoleWinInside and hands back its test report.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "display/colour_roles.h"
#include "platform/console.h"
#include "platform/terminal_session.h"
#include "platform/win/windows_api.h"

namespace {

// Handed back in place of an exit code when there is no console to run in. It differs from the 0
// and 1 a test binary ends with, so the caller can tell a skip from a failure.
constexpr DWORD kNoPseudoConsole = 43;
// Some cases wait for a key without a time limit. A child that is still running after this long is
// ended, so a missed event fails the case and does not block the run.
constexpr DWORD kChildWaitMillis = 60000;

// The pseudo console functions, found at run time (the cross headers do not declare them).
using CreatePseudoConsoleFunction = HRESULT(WINAPI*)(COORD, HANDLE, HANDLE, DWORD, void**);
using ClosePseudoConsoleFunction = void(WINAPI*)(void*);
constexpr DWORD_PTR kPseudoConsoleAttribute = 0x00020016;  // PROC_THREAD_ATTRIBUTE_PSEUDOCONSOLE

// The process id in the name keeps two runs at the same time from sharing a report. The folder
// already ends in a backslash, so the stem follows it directly.
std::string TempFile(const char* stem) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + stem + std::to_string(GetCurrentProcessId()) + ".xml";
}

// A file that cannot be opened gives an empty string, which then fails the caller's search for the
// passing counts.
std::string FileText(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs ConsoleWinInside.DISABLED_<name> in a child with a console of 80x25 of its own.
// Returns its exit code; `report` gets the child's test report.
DWORD RunInOwnConsole(const std::string& name, std::string& report) {
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  auto create = reinterpret_cast<CreatePseudoConsoleFunction>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "CreatePseudoConsole")));
  auto close = reinterpret_cast<ClosePseudoConsoleFunction>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "ClosePseudoConsole")));
  if (create == nullptr || close == nullptr) {
    report = "no pseudo console on this system";
    return kNoPseudoConsole;
  }
  HANDLE inputRead, inputWrite, outputRead, outputWrite;
  CreatePipe(&inputRead, &inputWrite, nullptr, 0);
  CreatePipe(&outputRead, &outputWrite, nullptr, 0);
  void* console = nullptr;
  create(COORD{80, 25}, inputRead, outputWrite, 0, &console);

  SIZE_T size = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::vector<char> listMemory(size);
  auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(listMemory.data());
  InitializeProcThreadAttributeList(list, 1, 0, &size);
  UpdateProcThreadAttribute(list, 0, kPseudoConsoleAttribute, console, sizeof console, nullptr,
                            nullptr);
  // The child's own output (its test log) goes nowhere; its report comes as a file.
  // Standard error has a handle of its own, as in a console window.
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  auto nothing = [&inherited] {
    return CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       &inherited, OPEN_EXISTING, 0, nullptr);
  };
  HANDLE nowhere = nothing();
  HANDLE nowhereForErrors = nothing();
  STARTUPINFOEXA startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = nowhere;
  startup.StartupInfo.hStdOutput = nowhere;
  startup.StartupInfo.hStdError = nowhereForErrors;
  startup.lpAttributeList = list;

  char program[MAX_PATH];
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  const std::string xml = TempFile("console_win_");
  std::string command = std::string("\"") + program + "\" --gtest_also_run_disabled_tests" +
                        " --gtest_filter=ConsoleWinInside.DISABLED_" + name +
                        " --gtest_output=xml:" + xml;
  // The child runs its one case whole: it takes no part in a sharded run of this suite (the
  // suite has read its shard already, so the variables can go).
  SetEnvironmentVariableA("GTEST_TOTAL_SHARDS", nullptr);
  SetEnvironmentVariableA("GTEST_SHARD_INDEX", nullptr);
  PROCESS_INFORMATION child{};
  DWORD code = 1;
  if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE,
                     EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr, &startup.StartupInfo,
                     &child)) {
    // The console's output is drained, so the child never waits to write.
    const DWORD start = GetTickCount();
    while (WaitForSingleObject(child.hProcess, 20) == WAIT_TIMEOUT &&
           GetTickCount() - start < kChildWaitMillis) {
      DWORD waiting = 0, got = 0;
      char chunk[4096];
      while (PeekNamedPipe(outputRead, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0 &&
             ReadFile(outputRead, chunk, sizeof chunk, &got, nullptr)) {
      }
    }
    TerminateProcess(child.hProcess, 1);
    GetExitCodeProcess(child.hProcess, &code);
    CloseHandle(child.hProcess);
    CloseHandle(child.hThread);
  }
  DeleteProcThreadAttributeList(list);
  close(console);
  for (HANDLE handle :
       {inputRead, inputWrite, outputRead, outputWrite, nowhere, nowhereForErrors}) {
    CloseHandle(handle);
  }
  report = FileText(xml);
  DeleteFileA(xml.c_str());
  return code;
}

// The name must be that of a ConsoleWinInside test without its DISABLED_ prefix. The skip returns
// from this function only, which is enough because the callers do nothing after it.
void ExpectHoldsInOwnConsole(const std::string& name) {
  std::string report;
  const DWORD code = RunInOwnConsole(name, report);
  if (code == kNoPseudoConsole) {
    GTEST_SKIP() << report;
  }
  // The exit code alone is not enough: a name that matches no test could still end with 0, but its
  // report would not count one test.
  EXPECT_NE(report.find("tests=\"1\" failures=\"0\""), std::string::npos) << report;
  EXPECT_EQ(code, 0u) << report;
}

TEST(ConsoleWin, WaitForKeyDropsEventsThatAreNoKeysAndKeepsTheKeys) {
  ExpectHoldsInOwnConsole("WaitForKeyDropsEventsThatAreNoKeysAndKeepsTheKeys");
}

TEST(ConsoleWin, ScreenChangesAreTakenOnce) {
  ExpectHoldsInOwnConsole("ScreenChangesAreTakenOnce");
}

TEST(ConsoleWin, DiscardTypeAheadDropsTheKeysAndTheSecondCode) {
  ExpectHoldsInOwnConsole("DiscardTypeAheadDropsTheKeysAndTheSecondCode");
}

TEST(ConsoleWin, TheSessionSetsItsModeAndPutsTheConsoleBack) {
  ExpectHoldsInOwnConsole("TheSessionSetsItsModeAndPutsTheConsoleBack");
}

TEST(ConsoleWin, TheSessionDrawsInABufferOfItsOwnAndTheConsolesComesBack) {
  ExpectHoldsInOwnConsole("TheSessionDrawsInABufferOfItsOwnAndTheConsolesComesBack");
}

// Inside the child: the console's own handles as the standard ones.

HANDLE ConsoleInput() { return GetStdHandle(STD_INPUT_HANDLE); }
HANDLE ConsoleOutput() { return GetStdHandle(STD_OUTPUT_HANDLE); }

// The child starts with NUL as its standard handles. CONIN$ and CONOUT$ open the console it is
// attached to whatever those handles are, so this comes before the session starts and before
// events are put.
void UseOwnConsole() {
  const DWORD access = GENERIC_READ | GENERIC_WRITE;
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
  SetStdHandle(STD_INPUT_HANDLE,
               CreateFileA("CONIN$", access, share, nullptr, OPEN_EXISTING, 0, nullptr));
  SetStdHandle(STD_OUTPUT_HANDLE,
               CreateFileA("CONOUT$", access, share, nullptr, OPEN_EXISTING, 0, nullptr));
}

void Put(std::vector<INPUT_RECORD> records) {
  DWORD written = 0;
  WriteConsoleInputA(ConsoleInput(), records.data(), static_cast<DWORD>(records.size()), &written);
}

// A character of 0 stands for a key without one, such as an arrow, and marks the record as an
// enhanced key.
INPUT_RECORD Key(bool down, char character, WORD virtualKey, WORD scanCode = 0) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = down;
  record.Event.KeyEvent.wRepeatCount = 1;
  record.Event.KeyEvent.wVirtualKeyCode = virtualKey;
  record.Event.KeyEvent.wVirtualScanCode = scanCode;
  record.Event.KeyEvent.uChar.AsciiChar = character;
  if (character == 0) {
    record.Event.KeyEvent.dwControlKeyState = ENHANCED_KEY;
  }
  return record;
}

// Letter keys have the capital's ASCII code as their virtual key: 'k' (107) gives 107 - 97 + 65 =
// 75, which is 'K'. This holds for 'a' to 'z' only.
INPUT_RECORD Letter(bool down, char letter) {
  return Key(down, letter, static_cast<WORD>(letter - 'a' + 'A'));
}
// The scan code 0x4B is 75, the second code the tests expect from ReadKey after kKeyExtended.
const INPUT_RECORD kLeftArrow = Key(true, 0, VK_LEFT, 0x4B);

INPUT_RECORD Focus() {
  INPUT_RECORD record{};
  record.EventType = FOCUS_EVENT;
  record.Event.FocusEvent.bSetFocus = TRUE;
  return record;
}

INPUT_RECORD Mouse() {
  INPUT_RECORD record{};
  record.EventType = MOUSE_EVENT;
  record.Event.MouseEvent.dwEventFlags = MOUSE_MOVED;
  return record;
}

// This only queues the event; the real buffer and window keep their size.
INPUT_RECORD BufferSize(SHORT columns, SHORT rows) {
  INPUT_RECORD record{};
  record.EventType = WINDOW_BUFFER_SIZE_EVENT;
  record.Event.WindowBufferSizeEvent.dwSize = COORD{columns, rows};
  return record;
}

// Counts events of every kind, so 0 after a wait shows that the ones that are no keys were removed
// and not just passed over.
DWORD EventsWaiting() {
  DWORD count = 0;
  GetNumberOfConsoleInputEvents(ConsoleInput(), &count);
  return count;
}

using platform::WaitResult;

TEST(ConsoleWinInside, DISABLED_WaitForKeyDropsEventsThatAreNoKeysAndKeepsTheKeys) {
  UseOwnConsole();
  platform::StartTerminalSession();
  // A key going up is no key either, so the wait runs to its time limit and leaves the queue
  // empty.
  Put({Focus(), Mouse(), Letter(false, 'x')});
  EXPECT_EQ(platform::WaitForKey(100), WaitResult::kTimeout);
  EXPECT_EQ(EventsWaiting(), 0u);
  Put({Focus(), Letter(true, 'k'), Letter(false, 'k')});
  EXPECT_EQ(platform::WaitForKey(-1), WaitResult::kKey);
  EXPECT_EQ(platform::ReadKey(), 'k');
  Put({Mouse(), kLeftArrow});
  EXPECT_EQ(platform::WaitForKey(-1), WaitResult::kKey);
  EXPECT_EQ(platform::ReadKey(), platform::kKeyExtended);
  // The arrow was one event but gives two codes. The second must count as a waiting key even
  // though no further key event is queued.
  EXPECT_EQ(platform::WaitForKey(0), WaitResult::kKey);
  EXPECT_EQ(platform::ReadKey(), 75);
  EXPECT_EQ(platform::WaitForKey(0), WaitResult::kTimeout);
}

TEST(ConsoleWinInside, DISABLED_ScreenChangesAreTakenOnce) {
  UseOwnConsole();
  platform::StartTerminalSession();
  const platform::TerminalSize start = platform::GetTerminalSize();
  EXPECT_EQ(start.columns, 80);
  EXPECT_EQ(start.rows, 25);
  EXPECT_FALSE(platform::TakeScreenChange());
  // A buffer-size event ends the wait early, but the window is as it was: no change.
  Put({BufferSize(80, 25)});
  EXPECT_EQ(platform::WaitForKey(50), WaitResult::kTimeout);
  EXPECT_FALSE(platform::TakeScreenChange());

  // The buffer grows first because a window cannot be larger than its buffer. Its 300 rows also
  // show that the size reported below is the window's.
  SetConsoleScreenBufferSize(ConsoleOutput(), COORD{100, 300});
  // The corners are inclusive: columns 0 to 99 make 100 and rows 0 to 39 make 40.
  const SMALL_RECT window{0, 0, 99, 39};
  SetConsoleWindowInfo(ConsoleOutput(), TRUE, &window);
  EXPECT_EQ(platform::WaitForKey(-1), WaitResult::kScreenChanged);
  const platform::TerminalSize now = platform::GetTerminalSize();
  EXPECT_EQ(now.columns, 100);
  EXPECT_EQ(now.rows, 40);
  // The wait reported the change without using it up; the first call here takes it and the second
  // finds nothing.
  EXPECT_TRUE(platform::TakeScreenChange());
  EXPECT_FALSE(platform::TakeScreenChange());
}

TEST(ConsoleWinInside, DISABLED_DiscardTypeAheadDropsTheKeysAndTheSecondCode) {
  UseOwnConsole();
  platform::StartTerminalSession();
  Put({Letter(true, 'a'), Letter(true, 'b')});
  EXPECT_TRUE(platform::KeyWaiting());
  platform::DiscardTypeAhead();
  EXPECT_FALSE(platform::KeyWaiting());
  Put({kLeftArrow, Letter(true, 'q')});
  // Reading the first code leaves the arrow's second one pending while 'q' is still queued. The
  // discard has to drop both, or KeyWaiting would stay true.
  EXPECT_EQ(platform::ReadKey(), platform::kKeyExtended);
  platform::DiscardTypeAhead();
  EXPECT_FALSE(platform::KeyWaiting());
  // A fresh key read as 'c' shows that no old code was left in front of it.
  Put({Letter(true, 'c')});
  EXPECT_EQ(platform::ReadKey(), 'c');
}

std::vector<COLORREF> ColourTable() {
  CONSOLE_SCREEN_BUFFER_INFOEX info{};
  // The call fails unless the structure's size is filled in beforehand.
  info.cbSize = sizeof info;
  GetConsoleScreenBufferInfoEx(ConsoleOutput(), &info);
  return std::vector<COLORREF>(info.ColorTable, info.ColorTable + 16);
}

TEST(ConsoleWinInside, DISABLED_TheSessionSetsItsModeAndPutsTheConsoleBack) {
  UseOwnConsole();
  DWORD found = 0;
  GetConsoleMode(ConsoleInput(), &found);
  const std::vector<COLORREF> table = ColourTable();
  platform::UseShades(colours::Shades());
  platform::StartTerminalSession();
  DWORD mode = 0;
  GetConsoleMode(ConsoleInput(), &mode);
  EXPECT_EQ(mode & (ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT), 0u);
  EXPECT_EQ(mode & (ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT),
            static_cast<DWORD>(ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT));
  // Setting the colour table leaves the window as it was.
  EXPECT_EQ(platform::GetTerminalSize().columns, 80);
  EXPECT_EQ(platform::GetTerminalSize().rows, 25);
  // A console that keeps a colour table (Windows itself) shows the program's shades now.
  const std::vector<COLORREF> during = ColourTable();
  const bool tableKept = during != table;
  if (tableKept) {
    EXPECT_EQ(during[2], RGB(0x00, 0x5f, 0x00));
    EXPECT_EQ(during[9], RGB(0x87, 0xaf, 0xff));
    EXPECT_EQ(during[15], RGB(0xff, 0xff, 0xff));
  }
  platform::RestoreTerminal();
  GetConsoleMode(ConsoleInput(), &mode);
  EXPECT_EQ(mode, found);
  EXPECT_EQ(ColourTable(), table);
}

// The characters from (column, row) on in `buffer`.
std::string CharactersAt(HANDLE buffer, SHORT column, SHORT row, DWORD count) {
  std::string text(count, '\0');
  DWORD read = 0;
  ReadConsoleOutputCharacterA(buffer, text.data(), count, COORD{column, row}, &read);
  text.resize(read);
  return text;
}

// A handle of the buffer that the console shows now.
HANDLE ShownBuffer() {
  return CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

TEST(ConsoleWinInside, DISABLED_TheSessionDrawsInABufferOfItsOwnAndTheConsolesComesBack) {
  UseOwnConsole();
  HANDLE shell = ConsoleOutput();
  DWORD written = 0;
  WriteConsoleOutputCharacterA(shell, "shell", 5, COORD{0, 0}, &written);
  platform::StartTerminalSession();
  EXPECT_NE(ConsoleOutput(), shell);
  // std::cout and the console functions reach the buffer that is shown, not the shell's.
  platform::SetCursorPosition(0, 0);
  std::cout << "field" << std::flush;
  HANDLE shown = ShownBuffer();
  EXPECT_EQ(CharactersAt(shown, 0, 0, 5), "field");
  CloseHandle(shown);
  EXPECT_EQ(CharactersAt(shell, 0, 0, 5), "shell");
  EXPECT_EQ(platform::GetTerminalSize().columns, 80);
  EXPECT_EQ(platform::GetTerminalSize().rows, 25);

  platform::RestoreTerminal();
  platform::RestoreTerminal();  // idempotent
  shown = ShownBuffer();
  EXPECT_EQ(CharactersAt(shown, 0, 0, 5), "shell");
  CloseHandle(shown);
}

}  // namespace
