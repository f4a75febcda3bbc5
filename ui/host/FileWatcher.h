#pragma once
// Tells when a file changes on disk: written in place, or replaced by a new
// file of the same name as most editors save. The operating system says so;
// nothing polls. Reports come on the user-interface thread, once per change
// the system notices: an editor's save may give several.

#include <functional>
#include <memory>
#include <string>

class TFileWatcher {
public:
    // `path` in UTF-8. The file need not exist yet; it is noticed when it appears.
    TFileWatcher(const std::string& path, std::function<void()> changed);
    ~TFileWatcher();
    TFileWatcher(const TFileWatcher&) = delete;
    TFileWatcher& operator=(const TFileWatcher&) = delete;

private:
    struct Watch;
    std::unique_ptr<Watch> watch_;
};
