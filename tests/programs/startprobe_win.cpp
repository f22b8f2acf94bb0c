// startprobe.exe: how a windowed program starts. Starts PROGRAM in its own
// folder and prints the milliseconds until the program first has a visible
// top-level window ("first_ms": the launcher's start-up splash) and until a
// visible top-level window of class CLASS ("visible_ms": the bar; without
// CLASS the first window), and the system's tick count at the start and then,
// to set beside a trace of the program. A dialog box (a message) the program
// shows instead ends the wait ("visible_ms none", "dialog_ms"), as does the
// program's end ("ended_ms"). SECONDS
// after the start (at least two seconds after the window) it prints the
// memory the system reports for it ("private_kb", "working_set_kb"), its GDI
// objects and "sample" (only "sample" when it has ended); two seconds later
// it ends the program.
// GDI objects: "gdi_objects" as the system counts them (GetGuiResources);
// Wine's answers 0 whatever the program holds, so when it says 0 the probe
// counts the entries in use in the program's own GDI handle table instead
// ("gdi_table_objects"; Wine keeps one such table a process, stock objects
// left out); a count it cannot make reads "-".
// Usage: startprobe PROGRAM [SECONDS] [CLASS]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/winapi_win.h"

#include <psapi.h>
#include <winternl.h>

namespace {

struct TSearch {
  DWORD ProcessId;
  const wchar_t* Class;  // the window waited for; nullptr: any
  bool First = false;
  bool Wanted = false;
  bool Dialog = false;
};

BOOL CALLBACK FindVisible(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<TSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->ProcessId || !IsWindowVisible(window)) return TRUE;
  search->First = true;
  wchar_t name[64] = L"";
  GetClassNameW(window, name, 64);
  if (!search->Class || std::wstring(name) == search->Class) search->Wanted = true;
  if (std::wstring(name) == L"#32770") search->Dialog = true;
  return TRUE;
}

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// An entry of the GDI handle table a process's PEB points to, as Windows lays
// it out (and Wine follows).
struct TGdiEntry {
  std::uint64_t Object;
  std::uint32_t Owner;
  std::uint16_t Unique;  // bit 7: a stock object
  std::uint8_t Type;     // 0: a free entry
  std::uint8_t Flags;
  std::uint64_t UserPointer;
};
static_assert(sizeof(TGdiEntry) == 24);
constexpr size_t kGdiTableEntries = 0x10000;
constexpr size_t kPebGdiTable = 0xF8;  // PEB.GdiSharedHandleTable, 64-bit

// The entries in use in the process's own GDI handle table, stock objects left
// out; -1 when it cannot be read.
long long GdiTableObjects(HANDLE process) {
#ifndef _WIN64
  (void)process;
  return -1;  // the offsets and the entries' size here are those of 64-bit processes
#else
  using TQuery = NTSTATUS(WINAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
  auto query = reinterpret_cast<TQuery>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
  PROCESS_BASIC_INFORMATION basic{};
  if (!query || query(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0) return -1;
  std::uint64_t table = 0;
  SIZE_T read = 0;
  if (!ReadProcessMemory(process, reinterpret_cast<const char*>(basic.PebBaseAddress) + kPebGdiTable, &table,
                         sizeof table, &read) ||
      !table)
    return -1;
  std::vector<TGdiEntry> entries(kGdiTableEntries);
  if (!ReadProcessMemory(process, reinterpret_cast<const void*>(static_cast<std::uintptr_t>(table)), entries.data(),
                         entries.size() * sizeof(TGdiEntry), &read))
    return -1;
  long long count = 0;
  for (size_t i = 0; i < read / sizeof(TGdiEntry); ++i)
    if (entries[i].Type != 0 && !(entries[i].Unique & 0x80)) ++count;
  return count;
#endif
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: startprobe PROGRAM [SECONDS] [CLASS]\n");
    return 2;
  }
  const std::wstring program = argv[1];
  const double seconds = argc > 2 ? _wtof(argv[2]) : 10.0;
  const wchar_t* windowClass = argc > 3 ? argv[3] : nullptr;
  const std::wstring folder = program.substr(0, program.find_last_of(L"\\/") + 1);
  std::wstring commandLine = L"\"" + program + L"\"";

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  LARGE_INTEGER start, now;
  const DWORD startTick = GetTickCount();
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
    std::fprintf(stderr, "startprobe: cannot start the program (%lu)\n", GetLastError());
    return 1;
  }
  TSearch search{process.dwProcessId, windowClass};
  double first = -1;
  for (;;) {
    EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&search));
    QueryPerformanceCounter(&now);
    if (search.First && first < 0) first = Milliseconds(start, now);
    if (search.Wanted || search.Dialog || Milliseconds(start, now) > 120000) break;
    if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) break;
  }
  const double visible = Milliseconds(start, now);
  if (first >= 0)
    std::printf("first_ms %.1f\n", first);
  else
    std::printf("first_ms none\n");
  if (search.Wanted)
    std::printf("visible_ms %.1f\n", visible);
  else
    std::printf("visible_ms none\n");
  const bool ended = WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0;
  if (search.Dialog && !search.Wanted) std::printf("dialog_ms %.1f\n", visible);
  if (ended && !search.Wanted) std::printf("ended_ms %.1f\n", visible);
  std::printf("start_tick %lu\nvisible_tick %lu\n", startTick, GetTickCount());
  std::fflush(stdout);

  // A program that takes long to show its window has at least two seconds more.
  QueryPerformanceCounter(&now);
  const double left = std::max(seconds * 1000.0 - Milliseconds(start, now), 2000.0);
  WaitForSingleObject(process.hProcess, static_cast<DWORD>(left));
  // An ended program has no memory left to count.
  if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) {
    std::printf("sample\n");
    std::fflush(stdout);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 1;
  }
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  if (K32GetProcessMemoryInfo(process.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory))
    std::printf("private_kb %llu\nworking_set_kb %llu\n", static_cast<unsigned long long>(memory.PrivateUsage / 1024),
                static_cast<unsigned long long>(memory.WorkingSetSize / 1024));
  const DWORD gdi = GetGuiResources(process.hProcess, GR_GDIOBJECTS);
  if (gdi) {
    std::printf("gdi_objects %lu\n", gdi);
  } else {
    const long long table = GdiTableObjects(process.hProcess);
    std::printf("gdi_objects -\n");
    if (table >= 0)
      std::printf("gdi_table_objects %lld\n", table);
    else
      std::printf("gdi_table_objects -\n");
  }
  std::printf("sample\n");
  std::fflush(stdout);
  Sleep(2000);
  TerminateProcess(process.hProcess, 0);
  WaitForSingleObject(process.hProcess, 5000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return search.Wanted ? 0 : 1;
}
