/*
 * Reads one parameter from the browser page's query string and tells whether the program runs in a
 * browser; desktop builds answer empty and false.
 */
#include "ui/shell/PageAddress.h"

#include <QString>
#include <QUrlQuery>

#ifdef Q_OS_WASM
#include <emscripten.h>
#endif

std::string PageAddressParameter(const std::string& key) {
#ifdef Q_OS_WASM
    // "?lesson=continued-multiplication&…", or "" without a query.
    const QString search = QString::fromUtf8(emscripten_run_script_string("window.location.search"));
    // The leading '?' is dropped, or the first key would be read as "?lesson".
    const QUrlQuery query(search.startsWith('?') ? search.mid(1) : search);
    return query.queryItemValue(QString::fromStdString(key), QUrl::FullyDecoded).toStdString();
#else
    (void)key;
    return {};
#endif
}

bool RunsAsWebPage() {
#ifdef Q_OS_WASM
    return true;
#else
    return false;
#endif
}
