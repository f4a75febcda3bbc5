/*
 * Decides which lesson the demo window plays. A choice is the compiled lesson when both of its
 * fields are empty, a built-in lesson by name, or a file by path. Choices convert to and from
 * keepable words, resolve to a source, are listed with titles for a picker, and when chosen
 * replace the lesson host. PlayFirst and SetLessonPlaces fill module state that the constructor
 * and MakePicker read, so they must run before TfLessonChooser is built, and fMultipleDemo must
 * already exist.
 */
#include "app/LessonChooser.h"

#include <algorithm>
#include <filesystem>

#include "app/MultipleDemo.h"
#include "lesson/BuiltinLessons.h"
#include "lesson/LessonReader.h"
#include "lesson/SourceText.h"
#include "lesson/Utf8.h"

TfLessonChooser* fLessonChooser = nullptr;

namespace {

// The built-in lesson that the compiled lesson is: the picker offers it once, as the compiled lesson.
constexpr char kCompiledLessonName[] = "continued-multiplication";

// The first choice and source to play, set by PlayFirst and kept up to date by Play.
TLessonChoice firstChoice;
std::optional<TLessonSource> firstSource;
TLessonPlaces places;

// The path is read as UTF-8 bytes so that non-ASCII names are not reinterpreted, and the file name
// is returned as UTF-8 bytes.
std::string FileName(const std::string& path) {
    const std::filesystem::path file(
        std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
    const std::u8string name = file.filename().u8string();
    return std::string(name.begin(), name.end());
}

// A lesson's title as its file says it, or nothing when the file says none soundly.
std::optional<UnicodeString> TitleIn(std::string_view bytes) {
    // No title when the bytes do not read as a lesson or the title is empty, so callers fall back
    // to a name.
    const TLessonRead read = ReadLesson(bytes);
    if (!read.lesson || read.lesson->title.empty()) return std::nullopt;
    return read.lesson->title;
}

}  // namespace

std::string ChoiceWords(const TLessonChoice& choice) {
    // A file takes precedence over a name; with neither, the choice is the compiled lesson.
    if (!choice.file.empty()) return "file:" + choice.file;
    if (!choice.name.empty()) return "lesson:" + choice.name;
    return "compiled";
}

std::optional<TLessonChoice> ChoiceFromWords(const std::string& words) {
    if (words == "compiled") return TLessonChoice{};
    // The length checks reject "lesson:" and "file:" with nothing after them, which would
    // otherwise read back as the compiled lesson.
    if (words.starts_with("lesson:") && words.size() > 7) return TLessonChoice{words.substr(7), ""};
    if (words.starts_with("file:") && words.size() > 5) return TLessonChoice{"", words.substr(5)};
    return std::nullopt;
}

std::optional<TLessonSource> SourceOf(const TLessonChoice& choice) {
    if (!choice.file.empty()) return LessonFileSource(choice.file);
    if (!choice.name.empty()) return BuiltinLessonSource(choice.name);
    return std::nullopt;
}

TLessonChoice ChoiceToStartWith(const std::string& keptWords) {
    const std::optional<TLessonChoice> choice = ChoiceFromWords(keptWords);
    // The compiled lesson has no source, so it is kept without one. Any other choice that cannot
    // be found or read falls back to compiled.
    const bool compiled = choice && choice->name.empty() && choice->file.empty();
    if (!choice || (!compiled && !SourceOf(*choice))) return {};
    return *choice;
}

void PlayFirst(TLessonChoice choice, std::optional<TLessonSource> source) {
    firstChoice = std::move(choice);
    firstSource = std::move(source);
}

void SetLessonPlaces(TLessonPlaces given) {
    places = std::move(given);
}

TfLessonChooser::TfLessonChooser(TComponent* AOwner) : TForm(AOwner) {
    Name = "fLessonChooser";
    // Each opened picker is built fresh, so it reflects the files present and the lesson playing
    // at that moment.
    fMultipleDemo->OnPicker = [this] { return std::optional<TPicker>(MakePicker()); };
    fMultipleDemo->OnDropFile = [this](const std::string& path) { Choose({"", path}); };
    Play(firstChoice, firstSource);
}

std::vector<TLessonChoice> TfLessonChooser::Choices() const {
    // The compiled lesson comes first. Its built-in twin is skipped so that it appears only once.
    std::vector<TLessonChoice> choices{TLessonChoice{}};
    for (const TBuiltinLesson& lesson : BuiltinLessons())
        if (lesson.name != kCompiledLessonName) choices.push_back({std::string(lesson.name), ""});
    if (places.filesIn)
        for (const std::string& file : places.filesIn(places.userFolder)) choices.push_back({"", file});
    return choices;
}

UnicodeString TfLessonChooser::TitleOf(const TLessonChoice& choice) const {
    // The compiled choice looks up the built-in under the compiled name, and a title read from a
    // file wins over the fallback. When no title is found, the name or the file's name is shown.
    const TBuiltinLesson* builtIn =
        FindBuiltinLesson(choice.file.empty() && choice.name.empty() ? kCompiledLessonName : choice.name);
    if (choice.file.empty() && builtIn)
        if (const auto title = TitleIn(builtIn->bytes)) return *title;
    if (!choice.file.empty())
        if (const auto bytes = ReadSourceFile(choice.file, kLessonFileLimits))
            if (const auto title = TitleIn(*bytes)) return *title;
    return DecodeUtf8(choice.file.empty() ? choice.name : FileName(choice.file));
}

TPicker TfLessonChooser::MakePicker() {
    TPicker picker;
    picker.heading = u"選擇教材";
    const std::vector<TLessonChoice> choices = Choices();
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const TLessonChoice& choice = choices[i];
        const std::string detail = !choice.file.empty()  ? FileName(choice.file)
                                   : choice.name.empty() ? kCompiledLessonName
                                                         : choice.name;
        picker.entries.push_back({TitleOf(choice), DecodeUtf8(detail)});
        // The compiled entry is also marked when the lesson playing is the built-in under the
        // compiled name.
        const bool playing = choice == current_ || (choice.name.empty() && choice.file.empty() &&
                                                    current_.name == kCompiledLessonName);
        if (playing) picker.selected = int(i);
    }
    picker.note = u"↑↓ 選擇，Enter 開啟，Esc 關閉。";
    if (!places.userFolder.empty())
        picker.note += u"自己的教材（.lesson 檔）放在：" + DecodeUtf8(places.userFolder);
    // The list is captured by value, so an index always refers to the entries shown even if the
    // folder changes later.
    picker.choose = [this, choices](int index) { Choose(choices[std::size_t(index)]); };
    return picker;
}

void TfLessonChooser::Play(const TLessonChoice& choice, std::optional<TLessonSource> source) {
    // The old host is left and freed before any new one is created, so two hosts never run at
    // once.
    if (TfLessonHost* host = fLessonHost) {
        host->Leave();
        host->Free();
    }
    current_ = choice;
    firstChoice = choice;
    firstSource = source;
    // The compiled choice has no source and gets no new host. Otherwise the source is handed over
    // before the host is constructed.
    if (source) {
        PlayLessonOnCreation(std::move(*source));
        fLessonHost = new TfLessonHost(this);
    }
    fMultipleDemo->CaptionChanged();
}

void TfLessonChooser::Choose(const TLessonChoice& choice) {
    std::optional<TLessonSource> source = SourceOf(choice);
    // An unreadable or unknown choice is ignored and the current lesson keeps playing.
    if (!source && !(choice.name.empty() && choice.file.empty())) return;
    Play(choice, std::move(source));
    // The choice is kept only after it has started playing.
    if (places.keep) places.keep(ChoiceWords(choice));
    fMultipleDemo->Activate();
}
