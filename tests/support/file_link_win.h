// Symbolic links to files for the tests of saves through them. Wine answers
// CreateSymbolicLinkW with success and makes nothing, as its links are the
// host's: there the host's ln makes one, and its rm removes it.
#pragma once
#include <windows.h>

#include <string>

#include "support/wait_win.h"

namespace testlink {

// The host's name of a Windows path under Wine; empty elsewhere.
inline std::wstring HostName(const std::wstring& path) {
  using TUnixFileName = char*(CDECL*)(LPCWSTR);
  const auto unixFileName = reinterpret_cast<TUnixFileName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  char* name = unixFileName ? unixFileName(path.c_str()) : nullptr;
  if (name == nullptr) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, name, -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(n > 0 ? n - 1 : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, name, -1, wide.data(), n);
  HeapFree(GetProcessHeap(), 0, name);
  return wide;
}

// Runs a host program by Wine's drive Z: (the host's root) and waits up to
// 10 s until Done: Wine's handle for it tells neither its end nor its code.
template <class F>
bool RunHost(const wchar_t* Program, std::wstring CommandLine, F Done) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(Program, CommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return testproc::WaitUntil(Done, 10000);
}

// Makes Link a symbolic link to the existing file Target; false when this
// system lets the test make none (0x2: unprivileged, as developer mode allows).
inline bool MakeFileLink(const std::wstring& Link, const std::wstring& Target) {
  const std::wstring link = HostName(Link), target = HostName(Target);
  if (link.empty() || target.empty())
    return CreateSymbolicLinkW(Link.c_str(), Target.c_str(), 0x2) &&
           (GetFileAttributesW(Link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
  return RunHost(L"Z:\\bin\\ln", L"ln -s \"" + target + L"\" \"" + link + L"\"",
                 [&] { return GetFileAttributesW(Link.c_str()) != INVALID_FILE_ATTRIBUTES; });
}

// Removes the link itself; under Wine a deletion would go to its target.
inline void RemoveFileLink(const std::wstring& Link) {
  const std::wstring link = HostName(Link);
  if (link.empty())
    DeleteFileW(Link.c_str());
  else
    RunHost(L"Z:\\bin\\rm", L"rm -f \"" + link + L"\"",
            [&] { return GetFileAttributesW(Link.c_str()) == INVALID_FILE_ATTRIBUTES; });
}

}  // namespace testlink
