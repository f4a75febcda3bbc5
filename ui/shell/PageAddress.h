#pragma once
// The address of the web page the program runs in: tarnwick.html?lesson=NAME names a lesson as the
// command line does on the desktop.

#include <string>

// The value of `key` in the page's address, decoded to UTF-8; empty outside a browser or when the
// address has none.
std::string PageAddressParameter(const std::string& key);

// Whether the program runs as a web page, in a browser.
bool RunsAsWebPage();
