/*
 * Writes PNG snapshots of the lesson window, either as single images at a given path or as
 * numbered frame sequences taken while the virtual clock advances at a fixed rate. TFrameSequences
 * keeps the next frame number for each folder, so later recordings into the same folder continue
 * the numbering. Only the first recording into a folder removes its earlier frame files.
 */
#include "tools/scene/Recording.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "app/MultipleDemo.h"
#include "lesson/ScriptError.h"
#include "lesson/ScriptValues.h"
#include "tools/scene/LessonSession.h"
#include "ui/host/Render.h"

namespace {

void MakeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // An empty parent, as with a bare file name, means the current folder and needs nothing made.
    // This overload reports failure through error instead of throwing.
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error) throw TScriptError("cannot make folder " + Quoted(folder.string()) + ": " + error.message());
}

std::string FrameName(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", index);
    return name;
}

// Accepts exactly the five-digit names that FrameName writes: 15 characters, "frame_", digits at
// positions 6 to 10, then ".png".
bool IsFrameName(const std::string& name) {
    return name.size() == std::string_view("frame_00000.png").size() && name.starts_with("frame_") &&
           name.ends_with(".png") &&
           std::all_of(name.begin() + 6, name.begin() + 11, [](char c) { return c >= '0' && c <= '9'; });
}

// Only files named as frames go; anything else in the folder stays.
void RemoveOldFrames(const std::filesystem::path& folder) {
    std::error_code error;
    // If the folder cannot be opened, the loop runs no times and the constructor's error is
    // reported below. Each successful remove clears error again.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file() || !IsFrameName(entry.path().filename().string())) continue;
        std::filesystem::remove(entry.path(), error);
        if (error)
            throw TScriptError("cannot remove the earlier frame " + Quoted(entry.path().string()) + ": " +
                               error.message());
    }
    if (error) throw TScriptError("cannot read folder " + Quoted(folder.string()) + ": " + error.message());
}

}  // namespace

int& TFrameSequences::NextFrameIn(const std::string& folder) {
    // The key is the weakly_canonical path, so "out" and "./out" share one counter.
    const std::string key = std::filesystem::weakly_canonical(folder).string();
    const auto [entry, first] = nextFrame_.try_emplace(key, 0);
    // Only the first use of a folder in this TFrameSequences clears it, so later recordings append
    // to their own earlier frames instead of deleting them.
    if (first) RemoveOldFrames(folder);
    return entry->second;
}

void WriteLessonPng(TLessonSession& session, const std::string& path) {
    MakeFolder(std::filesystem::path(path).parent_path());
    if (!RenderFormToPng(session.Lesson(), path)) throw TScriptError("cannot write " + Quoted(path));
}

void RecordFrames(TLessonSession& session, TFrameSequences& sequences, const std::string& folder, double fps,
                  double seconds) {
    MakeFolder(folder);
    int& nextFrame = sequences.NextFrameIn(folder);
    const std::int64_t totalMs = std::llround(seconds * 1000);
    std::int64_t elapsedMs = 0;
    // Each frame's moment is reckoned from the first, so rounding to whole
    // milliseconds never adds up to drift.
    for (int frame = 0;; ++frame) {
        // For example, at 30 fps for 0.1 s totalMs is 100. Frames fall at 0, 33 and 67 ms, and
        // frame 3 at 100 ms ends the loop. The first WaitMs(0) does nothing.
        const std::int64_t frameMs = std::llround(frame * 1000.0 / fps);
        if (frameMs >= totalMs) break;
        session.WaitMs(frameMs - elapsedMs);
        elapsedMs = frameMs;
        WriteLessonPng(session, (std::filesystem::path(folder) / FrameName(nextFrame++)).string());
    }
    // This wait takes the clock from the last frame to the full duration, from 67 to 100 ms in the
    // example above, so the command advances exactly totalMs.
    session.WaitMs(totalMs - elapsedMs);
}
