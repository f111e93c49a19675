// The Windows side of the run-time layer: Win32 handles, GetLastError,
// ExitProcess.  Everything goes through the kernel's own calls, never the C
// runtime's stdio or file descriptors, so no byte is translated on the way:
// a line end written as CR LF reaches the file as CR LF.
#include "runtime/decimal.h"
#include "runtime/error_text.h"
#include "runtime/exit.h"
#include "runtime/files.h"
#include "runtime/memory.h"
#include "runtime/start.h"
#include "runtime/stops.h"
#include "runtime/temporary_name.h"
#include "runtime/text.h"

#include <atomic>
#include <cstring>

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // libstdc++ may have set it already
#define NOMINMAX
#endif
#include <windows.h>
#include <winioctl.h>

namespace rt {

static HANDLE as_win32(Handle handle) { return reinterpret_cast<HANDLE>(handle); }
static Handle as_handle(HANDLE handle) { return reinterpret_cast<Handle>(handle); }

static bool no_handle(HANDLE handle) { return handle == INVALID_HANDLE_VALUE || handle == nullptr; }

// A write to a pipe without a reader already fails with an error number
// here.  What else could stop a run is the system's own message box for a
// drive without its medium, which would wait for someone to press a
// button: the open fails with the error number instead.  The program's
// name is its module's file, which the system always knows: main's
// arguments are not needed.
void start(int, char**) { SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS); }

int sys_stdout(Handle* handle, bool* console) {
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (no_handle(out)) return no_usable_output;
    // FILE_TYPE_UNKNOWN is also the answer for a valid handle of no known
    // type; only the error state tells the two apart.
    SetLastError(NO_ERROR);
    DWORD type = GetFileType(out);
    if (type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR) return no_usable_output;
    *handle = as_handle(out);
    *console = type == FILE_TYPE_CHAR;
    return 0;
}

Handle sys_stderr() { return as_handle(GetStdHandle(STD_ERROR_HANDLE)); }

Handle sys_stdin() { return as_handle(GetStdHandle(STD_INPUT_HANDLE)); }

// No inheritance and no sharing of write access: the file is this run's.
static int open_file(const char* path, DWORD access, DWORD disposition, Handle* handle) {
    HANDLE file = CreateFileA(path, access, FILE_SHARE_READ, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return int(GetLastError());
    *handle = as_handle(file);
    return 0;
}

int sys_open_read(const char* path, Handle* handle) {
    return open_file(path, GENERIC_READ, OPEN_EXISTING, handle);
}

int sys_create(const char* path, Handle* handle) {
    return open_file(path, GENERIC_WRITE, CREATE_ALWAYS, handle);
}

// CREATE_NEW: a new file, never one that is there.  Others may delete it
// while it is open: the handler of a stop does, and the file goes when
// the process ends.
int sys_create_temporary(const char* path, char* name, int size, Handle* handle) {
    for (unsigned count = 0;; count++) {
        if (!temporary_name(path, GetCurrentProcessId(), count, name, size)) return ERROR_FILENAME_EXCED_RANGE;
        HANDLE file = CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            *handle = as_handle(file);
            return 0;
        }
        DWORD error = GetLastError();
        if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) || count == 1000) return int(error);
    }
}

int sys_sync(Handle handle) { return FlushFileBuffers(as_win32(handle)) ? 0 : int(GetLastError()); }

int sys_rename(const char* from, const char* to) {
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING) ? 0 : int(GetLastError());
}

int sys_remove(const char* path) { return DeleteFileA(path) ? 0 : int(GetLastError()); }

static void identity_of(const BY_HANDLE_FILE_INFORMATION& information, FileIdentity* identity) {
    *identity = {information.dwVolumeSerialNumber,
                 std::uint64_t(information.nFileIndexHigh) << 32 | information.nFileIndexLow};
}

int sys_file_identity(const char* path, FileIdentity* identity, bool* exists) {
    HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    *exists = file != INVALID_HANDLE_VALUE;
    if (!*exists) {
        const DWORD code = GetLastError();
        return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? 0 : int(code);
    }
    BY_HANDLE_FILE_INFORMATION information;
    const bool known = GetFileInformationByHandle(file, &information) != 0;
    const int code = known ? 0 : int(GetLastError());
    CloseHandle(file);
    if (known) identity_of(information, identity);
    return code;
}

int sys_handle_identity(Handle handle, FileIdentity* identity) {
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(as_win32(handle), &information)) return int(GetLastError());
    identity_of(information, identity);
    return 0;
}

static bool not_there(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

// Opened for no access, only to be asked what it is: through every link,
// a folder too, and beside every other opener.
static HANDLE open_to_ask(const char* path, DWORD flags) {
    return CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
}

int sys_file_status(const char* path, Kind* kind, FileIdentity* identity, bool* identified) {
    *identified = false;
    HANDLE file = open_to_ask(path, 0);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        if (!not_there(code)) return int(code);
        *kind = Kind::none;
        return 0;
    }
    // A disk's file or folder; else a device (NUL, CON) or a pipe.
    BY_HANDLE_FILE_INFORMATION information;
    if (GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &information)) {
        *kind = information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? Kind::folder : Kind::file;
        identity_of(information, identity);
        *identified = true;
    } else {
        *kind = Kind::other;
    }
    CloseHandle(file);
    return 0;
}

// The head of a symbolic link's reparse data (REPARSE_DATA_BUFFER, which
// the user-mode headers lack): the names are UTF-16, at offsets into
// path, their lengths in bytes.
struct SymbolicLinkData {
    DWORD tag;
    WORD data_length;
    WORD reserved;
    WORD substitute_offset;
    WORD substitute_length;
    WORD print_offset;
    WORD print_length;
    DWORD flags;
    WCHAR path[1];
};
static constexpr DWORD symbolic_link_tag = 0xA000000C;  // IO_REPARSE_TAG_SYMLINK
static constexpr DWORD relative_link = 1;               // SYMLINK_FLAG_RELATIVE

// The target of the link at path, as it is written there, into target:
// 0, or the system's error number; ERROR_NOT_A_REPARSE_POINT where path
// is no symbolic link.
static int link_target(const char* path, char* target, int size, bool* relative) {
    HANDLE link = open_to_ask(path, FILE_FLAG_OPEN_REPARSE_POINT);
    if (link == INVALID_HANDLE_VALUE) return int(GetLastError());
    alignas(8) static unsigned char data[16 * 1024];  // MAXIMUM_REPARSE_DATA_BUFFER_SIZE
    DWORD got = 0;
    const bool read = DeviceIoControl(link, FSCTL_GET_REPARSE_POINT, nullptr, 0, data, sizeof data, &got, nullptr);
    const int code = read ? 0 : int(GetLastError());
    CloseHandle(link);
    if (code != 0) return code;
    const SymbolicLinkData* reparse = reinterpret_cast<const SymbolicLinkData*>(data);
    if (reparse->tag != symbolic_link_tag) return ERROR_NOT_A_REPARSE_POINT;
    // The name to print is the target as the link's maker gave it; the
    // name to substitute, where it is the only one, starts \??\.
    WORD offset = reparse->print_offset, length = reparse->print_length;
    if (length == 0) offset = reparse->substitute_offset, length = reparse->substitute_length;
    const WCHAR* name = reparse->path + offset / 2;
    int characters = length / 2;
    if (characters >= 4 && name[0] == L'\\' && name[1] == L'?' && name[2] == L'?' && name[3] == L'\\')
        name += 4, characters -= 4;
    const int written = WideCharToMultiByte(CP_ACP, 0, name, characters, target, size - 1, nullptr, nullptr);
    if (written <= 0 && characters > 0) return int(GetLastError());
    target[written] = '\0';
    *relative = (reparse->flags & relative_link) != 0;
    return 0;
}

// A file that is there: the system's own name for it, after every link.
// A name where nothing is: followed link by link, by what each says,
// where it is a link whose target is not there.
int sys_final_name(const char* path, char* final, int size) {
    const int length = text_length(path);
    if (length >= size) return ERROR_FILENAME_EXCED_RANGE;
    std::memcpy(final, path, std::size_t(length) + 1);
    HANDLE file = open_to_ask(path, 0);
    if (file != INVALID_HANDLE_VALUE) {
        int code = 0;
        if (GetFileType(file) == FILE_TYPE_DISK) {  // else a device: its name as given
            const DWORD n = GetFinalPathNameByHandleA(file, final, DWORD(size), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
            code = n == 0 ? int(GetLastError()) : n >= DWORD(size) ? ERROR_FILENAME_EXCED_RANGE : 0;
        }
        CloseHandle(file);
        return code;
    }
    if (!not_there(GetLastError())) return int(GetLastError());
    for (int links = 0;; links++) {
        const DWORD attributes = GetFileAttributesA(final);
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return 0;
        if (links == 40) return ERROR_CANT_RESOLVE_FILENAME;
        char target[4096];
        bool relative = false;
        const int code = link_target(final, target, sizeof target, &relative);
        if (code == ERROR_NOT_A_REPARSE_POINT) return 0;
        if (code != 0) return code;
        int keep = 0;
        if (relative)
            for (int k = 0; final[k] != '\0'; k++)
                if (final[k] == '\\' || final[k] == '/') keep = k + 1;
        const int target_length = text_length(target);
        if (keep + target_length >= size) return ERROR_FILENAME_EXCED_RANGE;
        std::memcpy(final + keep, target, std::size_t(target_length) + 1);
    }
}

// Added at the end, as on the POSIX side: a file that stands for a stream
// keeps what was written there before.
int sys_open_write(const char* path, Handle* handle) {
    int code = open_file(path, GENERIC_WRITE, OPEN_EXISTING, handle);
    if (code != 0 || GetFileType(as_win32(*handle)) != FILE_TYPE_DISK) return code;
    LARGE_INTEGER none = {};
    if (SetFilePointerEx(as_win32(*handle), none, nullptr, FILE_END)) return 0;
    code = int(GetLastError());
    CloseHandle(as_win32(*handle));
    return code;
}

// The file to remove at a stop.  The console's handler runs on a thread
// of its own while the program goes on; the file, opened to be deleted
// while open, goes when the default handler that follows ends the process.
static std::atomic<const char*> removed_at_stop{nullptr};

static BOOL WINAPI remove_at_stop(DWORD) {
    const char* path = removed_at_stop.load();
    if (path != nullptr) DeleteFileA(path);
    return FALSE;  // the next handler, the system's, ends the process
}

void sys_remove_on_stop(const char* path) {
    static bool handled = false;
    if (!handled) handled = SetConsoleCtrlHandler(remove_at_stop, TRUE) != 0;
    removed_at_stop.store(path);
}

int sys_read(Handle handle, char* buffer, int size, int* got) {
    DWORD n = 0;
    if (!ReadFile(as_win32(handle), buffer, DWORD(size), &n, nullptr)) {
        DWORD error = GetLastError();
        // A pipe whose writer has gone reports that instead of end of file.
        if (error != ERROR_BROKEN_PIPE) return int(error);
        n = 0;
    }
    *got = int(n);
    return 0;
}

int sys_write(Handle handle, const char* bytes, int size) {
    while (size > 0) {  // a short write is not an error: hand over the rest
        DWORD n = 0;
        if (!WriteFile(as_win32(handle), bytes, DWORD(size), &n, nullptr))
            return int(GetLastError());
        if (n == 0) return ERROR_WRITE_FAULT;  // no progress: never spin
        bytes += n;
        size -= int(n);
    }
    return 0;
}

int sys_close(Handle handle) {
    if (!CloseHandle(as_win32(handle))) return int(GetLastError());
    return 0;
}

int sys_reserve(std::uint64_t bytes, void** memory) {
    if (bytes > SIZE_MAX) return ERROR_NOT_ENOUGH_MEMORY;
    void* at = VirtualAlloc(nullptr, SIZE_T(bytes), MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (at == nullptr) return int(GetLastError());
    *memory = at;
    return 0;
}

void sys_release(void* memory, std::uint64_t) { VirtualFree(memory, 0, MEM_RELEASE); }

// Only the machine's memory: a job's limits are not looked for.
MemoryLimit sys_memory_limit(std::uint64_t* bytes) {
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) {
        *bytes = UINT64_MAX;
        return MemoryLimit::none;
    }
    *bytes = status.ullTotalPhys;
    return MemoryLimit::physical;
}

// Large pages on Windows need a privilege that a console program is not
// given: the advice is not taken.
// Written at once: the Windows edition writes each block before it goes on.
static int behind_error = 0;
void sys_write_behind(Handle handle, const char* bytes, int size) { behind_error = sys_write(handle, bytes, size); }
int sys_write_wait() { return behind_error; }

void sys_advise_large_pages(void*, std::uint64_t) {}

// The system's message, without the line end and full stop it comes with,
// so that it reads as the tail of a diagnostic line.
const char* sys_error_text(int code, char* buffer, int size) {
    if (code == no_usable_output) return "standard output is not usable";
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, DWORD(code), 0, buffer, DWORD(size), nullptr);
    while (n > 0 && (buffer[n - 1] == '\r' || buffer[n - 1] == '\n' ||
                     buffer[n - 1] == ' ' || buffer[n - 1] == '.'))
        n--;
    if (n == 0) {  // no message for this number: say the number
        const char prefix[] = "error ";
        if (size < int(sizeof prefix) + 11) return "error";
        for (n = 0; prefix[n] != '\0'; n++) buffer[n] = prefix[n];
        n += DWORD(format_int(code, buffer + n));
    }
    buffer[n] = '\0';
    return buffer;
}

const char* program_name() {
    static char path[32768];  // room for a long path (\\?\ form)
    static const char* name = nullptr;
    if (name != nullptr) return name;
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    if (n == 0 || n >= sizeof path) return name = "?";  // none, or cut short
    name = path;
    for (DWORD i = 0; i < n; i++)
        if (path[i] == '\\' || path[i] == '/' || path[i] == ':') name = path + i + 1;
    return name;
}

std::uint32_t code_offset(const void* address) {
    return std::uint32_t(reinterpret_cast<std::uintptr_t>(address) -
                         reinterpret_cast<std::uintptr_t>(GetModuleHandleA(nullptr)));
}

void sys_exit(int status) { ExitProcess(UINT(status)); }

}  // namespace rt
