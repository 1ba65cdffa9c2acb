/*
 * Finds, writes and deletes a shortcut in the user's Startup folder, which makes Windows start
 * this exe at logon. The shortcut on disk is the only state kept: the query loads it afresh and
 * compares its target with the running exe's path. The link object is reached through COM, so the
 * calling thread must have initialised COM before querying or making; removing needs only the
 * path.
 */
#include "app/StartupShortcut.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

namespace kelo {
namespace {

constexpr const wchar_t* kShortcutName = L"\\Kelo.lnk";

template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() {
        if (p_)
            p_->Release();
    }
    // A copy would release the same reference twice.
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    T* operator->() const { return p_; }
    void** out() { return reinterpret_cast<void**>(&p_); }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

bool thisExe(std::wstring& path) {
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    // A path too long for the buffer is cut and the return value is then MAX_PATH, so 259
    // characters pass and 260 fail.
    if (length == 0 || length >= MAX_PATH)
        return false;
    path.assign(buffer, length);
    return true;
}

struct Link {
    ComPtr<IShellLinkW> link;
    ComPtr<IPersistFile> file;
};

bool openLink(Link& l) {
    return SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IShellLinkW, l.link.out())) &&
           SUCCEEDED(l.link->QueryInterface(IID_IPersistFile, l.file.out()));
}

}  // namespace

bool startupShortcutPath(std::wstring& path) {
    wchar_t folder[MAX_PATH];
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_STARTUP, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return false;
    path = folder;
    path += kShortcutName;
    return true;
}

bool startsWithWindows() {
    std::wstring shortcut, exe;
    if (!startupShortcutPath(shortcut) || !thisExe(exe) ||
        GetFileAttributesW(shortcut.c_str()) == INVALID_FILE_ATTRIBUTES)
        return false;
    Link l;
    if (!openLink(l) || FAILED(l.file->Load(shortcut.c_str(), STGM_READ)))
        return false;
    wchar_t target[MAX_PATH] = {};
    // GetPath answers S_FALSE for a link without a path, which SUCCEEDED would accept.
    if (l.link->GetPath(target, MAX_PATH, nullptr, 0) != S_OK)
        return false;
    return lstrcmpiW(target, exe.c_str()) == 0;
}

bool makeStartupShortcut(const wchar_t* startFolder) {
    std::wstring shortcut, exe;
    if (!startupShortcutPath(shortcut) || !thisExe(exe))
        return false;
    Link l;
    // Only Save touches the disk, so a failure in an earlier step leaves an existing shortcut as
    // it was.
    return openLink(l) && SUCCEEDED(l.link->SetPath(exe.c_str())) &&
           SUCCEEDED(l.link->SetWorkingDirectory(startFolder)) &&
           SUCCEEDED(l.link->SetDescription(L"Kelo")) &&
           SUCCEEDED(l.file->Save(shortcut.c_str(), TRUE));
}

bool removeStartupShortcut() {
    std::wstring shortcut;
    if (!startupShortcutPath(shortcut))
        return false;
    if (DeleteFileW(shortcut.c_str()))
        return true;
    // A shortcut that is already gone counts as removed.
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace kelo
