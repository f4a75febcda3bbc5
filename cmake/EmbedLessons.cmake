# Writes a C++ source that holds every lesson file given, byte for byte, under its name (the file's name
# without ".lesson"). Run as: cmake -DOUTPUT=file.cpp -DLESSONS="a.lesson;b.lesson" -P EmbedLessons.cmake
set(entries "")
set(arrays "")
set(index 0)
foreach(lesson IN LISTS LESSONS)
    get_filename_component(name "${lesson}" NAME_WE)
    file(READ "${lesson}" hex HEX)
    string(LENGTH "${hex}" hexLength)
    math(EXPR size "${hexLength} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    " bytes "${bytes}")
    string(APPEND arrays "const unsigned char kLesson${index}[] = {\n    ${bytes}0};\n")
    string(APPEND entries "        {\"${name}\", std::string_view(reinterpret_cast<const char*>(kLesson${index}), ${size})},\n")
    math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}.new" "// Generated from lessons/*.lesson by cmake/EmbedLessons.cmake: do not edit.
#include \"lesson/BuiltinLessons.h\"

namespace {
${arrays}}  // namespace

const std::vector<TBuiltinLesson>& BuiltinLessons() {
    static const std::vector<TBuiltinLesson> lessons = {
${entries}    };
    return lessons;
}
")
# Rewritten only when it changes, so that nothing is rebuilt for nothing.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
