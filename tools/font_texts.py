#!/usr/bin/env python3
"""Every character the program may draw in its embedded fonts, for cutting them: printable ASCII, the text of
every string literal in the program's C++ sources (its captions, the about text, the picker's words), and every
quoted text of the built-in lesson files.

    python3 font_texts.py OUTPUT SOURCE_OR_LESSON...

Writes OUTPUT (UTF-8, one text a line, a line for each character set that was found) only when it changes, so
that the fonts are cut again only when a caption or a lesson's text has changed.
"""

import os
import re
import sys

# A C++ string literal with an optional encoding prefix; raw strings are not used for captions.
STRING_LITERAL = re.compile(r'(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"')
ESCAPE = re.compile(r"\\(u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8}|x[0-9A-Fa-f]{1,2}|[0-7]{1,3}|.)")
SIMPLE_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "\\": "\\", '"': '"', "'": "'", "?": "?"}


def without_comments(code):
    """The code with its comments blanked, string and character literals kept as they are."""
    out, i, n = [], 0, len(code)
    while i < n:
        c = code[i]
        if code.startswith("//", i):
            i = code.find("\n", i)
            i = n if i < 0 else i
        elif code.startswith("/*", i):
            end = code.find("*/", i + 2)
            i = n if end < 0 else end + 2
            out.append(" ")
        elif c in "\"'":
            j = i + 1
            while j < n and code[j] != c and code[j] != "\n":
                j += 2 if code[j] == "\\" else 1
            out.append(code[i : j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def unescape(text):
    # Byte escapes (\xEF, \357) spell bytes, not characters, and no caption is written with them.
    def one(match):
        escape = match.group(1)
        if escape[0] in "uU":
            return chr(int(escape[1:], 16))
        if escape[0] == "x" or escape[0].isdigit():
            return ""
        return SIMPLE_ESCAPES.get(escape, escape)

    return ESCAPE.sub(one, text)


def source_texts(path):
    with open(path, encoding="utf-8") as source:
        code = without_comments(source.read())
    return [unescape(m.group(1)) for m in STRING_LITERAL.finditer(code)]


def lesson_texts(path):
    """The quoted texts of a lesson file: a # outside quotes starts a comment."""
    texts = []
    with open(path, encoding="utf-8-sig") as lesson:
        for line in lesson:
            quoted, inside, escaped = [], False, False
            for c in line:
                if inside:
                    if escaped:
                        quoted.append(c)
                        escaped = False
                    elif c == "\\":
                        escaped = True
                    elif c == '"':
                        inside = False
                        texts.append("".join(quoted))
                        quoted = []
                    else:
                        quoted.append(c)
                elif c == '"':
                    inside = True
                elif c == "#":
                    break
    return texts


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: font_texts.py OUTPUT SOURCE_OR_LESSON...")
    output, inputs = sys.argv[1], sys.argv[2:]
    characters = {chr(c) for c in range(0x20, 0x7F)}
    for path in inputs:
        texts = lesson_texts(path) if path.endswith(".lesson") else source_texts(path)
        for text in texts:
            characters.update(c for c in text if c.isprintable() or c == "\u3000")
    # One line of characters in code-point order: the same input always gives the same bytes.
    content = "".join(sorted(characters)) + "\n"
    if os.path.exists(output):
        with open(output, encoding="utf-8") as existing:
            if existing.read() == content:
                return
    with open(output, "w", encoding="utf-8") as out:
        out.write(content)


if __name__ == "__main__":
    main()
