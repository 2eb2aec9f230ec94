/*
 * Builds the inventory of language-file sections and keys once, on the first call to sections(),
 * and keeps it for the rest of the run; contains scans it in order. The key lists are joined from
 * literal lists and from numbered runs made by a helper, and the sections are appended in a fixed
 * order.
 */
#include "core/LangInventory.h"

namespace LangInventory
{

namespace
{

// Gives prefix + i + suffix for every i from `from` to `to` inclusive. numbered("color", 1, 3)
// gives color1, color2 and color3; `from` above `to` gives an empty list.
QStringList numbered(const QString &prefix, int from, int to, const QString &suffix = QString())
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << prefix + QString::number(i) + suffix;
    return out;
}

QList<Section> build()
{
    // Turns a list of ASCII literals into QStrings, read as Latin-1.
    const auto L = [](std::initializer_list<const char *> keys) {
        QStringList out;
        for (const char *k : keys)
            out << QString::fromLatin1(k);
        return out;
    };
    QList<Section> s;
    // Lists joined with + keep their order and form one QStringList of keys.
    s << Section{"MainMenu",
                 L({"maintitle", "gamelist",  "listupdate", "search",     "zipnav",  "editid3",  "gamecompany",
                    "gametitle", "gamedate",  "gameinfo",   "gameformat", "edittag", "ziptitle", "size",
                    "totalrom",  "delzip",    "copyzip",    "loadzip",    "loadrom", "deltag",   "delrom",
                    "copyrom",   "suretoend", "unlisted",   "filegone"}) +
                     L({"deletefailed", "copyfailed"})};
    s << Section{"Globals", L({"nodisp", "unknown", "na", "suretodelete", "nobrowser", "badaddress"})};
    s << Section{"FileInfo",
                 L({"langname", "hisname", "hisauthor", "fileauthor", "hiszone", "langzone", "loaded", "qtcode"})};
    s << Section{"Config",
                 L({"title", "activateagent", "alwaysontop", "intro", "ministartup", "zipwindow", "agentcolor"}) +
                     numbered("color", 1, 7) +
                     L({"minirixpos", "leftup", "rightup", "ss", "select", "showselected", "close", "yes", "no"})};
    // An empty prefix gives bare digit keys: "1" to "5", then "1b" to "5b".
    s << Section{"ControlPanel", L({"title"}) + numbered("", 1, 5) + numbered("", 1, 5, "b") +
                                     L({"return", "checking", "newa", "newb", "newc", "notnew"})};
    s << Section{"SelLang", L({"title", "load", "delete", "add", "more"}) +
                                L({"notlang", "notkxl", "already", "copyfailed", "inuse", "deletefailed"})};
    s << Section{"About", L({"title", "report", "report2"})};
    // numbered("f", 1, 14) gives f1 to f14; "f5b" stands beside them as a key of its own.
    s << Section{"Assistant",
                 numbered("f", 1, 14) + L({"f5b", "next", "first", "finish", "browse", "exit"}) +
                     L({"inlibrary", "copyfailed", "partdone", "nonecopied", "notdeleted", "somedeleted", "nonedeleted",
                        "srcgone", "copygone", "samefile", "nomatch", "badname", "nosource", "owncopy"})};
    s << Section{"AdvSearch", L({"title", "byname", "bynum", "totop", "tolast", "type1", "type2", "dosearch"})};
    s << Section{"ZIP", L({"ziptitle", "unzipping", "reading", "noentries"}) +
                            L({"toolarge", "nospace", "writefailed", "leftout", "unsafe", "badname", "control",
                               "notafile", "duplicate", "unreadable", "unwritable"})};
    // numbered("Col", 1, 6) gives Col1 to Col6; their capital letter does not matter to contains,
    // which compares without regard to case.
    s << Section{"OLDB",
                 L({"filters", "filterterms", "onlysystem", "onlyuser", "allterms", "filtergame", "filtercompany",
                    "filterold", "filterauthor"}) +
                     numbered("Col", 1, 6) +
                     L({"useid3", "applyfilter", "publish", "useid3title", "selectgame", "description", "warning",
                        "useid3ok", "useid3cancel", "tagbadchar", "tagmarker", "tagtoolong", "todaydate"})};
    s << Section{"OL-DB+Info", L({"oldbinfotitle", "termkind", "termtitle", "termcompany", "termdate", "termauthor",
                                  "termplatform", "terminfo", "close"})};
    s << Section{"SearchROM", L({"title", "message1", "message2", "search"})};
    s << Section{"WebList", L({"weblisttitle", "system", "webpage", "webkind", "weburl", "nodisp", "downloading",
                               "ordernum", "totalweb", "delete", "addnew", "update", "updatefinished", "user", "error",
                               "deleteask", "notinfile", "savefailed"})};
    s << Section{"AddWeb", L({"title", "webname", "weburl", "cancel", "add", "badsigns", "badletters"})};
    s << Section{"Gallery", L({"title", "gallerytitle", "imgformat", "imgsize", "imgweight", "invaliddir", "warning",
                               "printing", "printed1", "printed2", "amplititle", "advice"}) +
                                L({"noprinter", "printfailed", "deletefailed"})};
    s << Section{"Files", L({"writefailed", "settingsfailed", "tagtoolong", "tagnone", "tagnotatend", "tagclash",
                             "notregular"}) +
                              L({"taggone", "tagnotfile", "tagcantwrite", "tagcantread", "tagwritefailed",
                                 "tagnotrestored", "tagreadsasmark", "tagsign", "tagendsmarker", "tagcodepage"})};
    return s;
}

} // namespace

const QList<Section> &sections()
{
    // A function-local static, so it is built on first use and only once, and its initialization
    // is thread-safe; the returned reference stays valid for the rest of the run.
    static const QList<Section> s = build();
    return s;
}

bool contains(const QString &section, const QString &key)
{
    // Every section whose name matches is searched, not only the first one.
    for (const Section &s : sections()) {
        if (s.name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        // ("config", "COLOR7") is found; ("Config", "color8") is not, because the numbered run
        // stops at 7.
        for (const QString &k : s.keys) {
            if (k.compare(key, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

} // namespace LangInventory
