/*
 * Overrides the user's LogPixels registry value for the lifetime of an object: the constructor
 * saves the old value and writes the new one, and the destructor puts the old one back, or deletes
 * the value if none was saved.
 */
#include "ScreenDpi.h"

namespace kelo::driver {

ScreenDpi::ScreenDpi(int dpi) {
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_,
                        nullptr) != ERROR_SUCCESS) {
        // A null key tells the destructor there is nothing to restore; set() stays false.
        key_ = nullptr;
        return;
    }
    DWORD size = sizeof old_;
    DWORD type = 0;
    hadOld_ = RegQueryValueExA(key_, "LogPixels", nullptr, &type, reinterpret_cast<BYTE*>(&old_),
                               &size) == ERROR_SUCCESS &&
              type == REG_DWORD;
    const DWORD value = static_cast<DWORD>(dpi);
    set_ = RegSetValueExA(key_, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                          sizeof value) == ERROR_SUCCESS;
}

ScreenDpi::~ScreenDpi() {
    if (!key_)
        return;
    if (hadOld_)
        RegSetValueExA(key_, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&old_),
                       sizeof old_);
    else
        RegDeleteValueA(key_, "LogPixels");
    RegCloseKey(key_);
}

}  // namespace kelo::driver
