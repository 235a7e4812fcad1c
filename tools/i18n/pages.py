"""The texts of the pages beside the game, for the catalogues: the privacy page
(assets/docs/privacy.html, written in English) and the browser page's own words (what it says
when the browser lacks something, before any of the game has loaded).

The privacy page's texts are its title, headings, paragraphs and list items, each one entry
(inline tags such as <strong> and <code> stay in it, and a translation keeps the same tags);
what is in its "<!--web ... -->" comments is translated too. make_pot.py puts them in the
template, make_pages.py writes each language's page from its catalogue."""
import re

PRIVACY_CONTEXT = "privacy page"
PAGE_CONTEXT = "browser page"

# The browser page's words, by the name the page looks them up with.
PAGE_WORDS = [
    ("javascript", "This game needs JavaScript. Turn JavaScript on in the browser's settings, then reload this page."),
    ("webassembly", "This browser cannot run the game: it has no WebAssembly, or it is switched off. "
                    "Update the browser, or open this page in an up-to-date Chrome, Firefox, Safari or Edge."),
    ("canvas", "This browser cannot draw the game: its canvas is switched off (by a setting or an add-on). "
               "Allow it in the browser's settings, or open this page in another browser."),
    ("resizeobserver", "This browser is too old for the game. Update the browser (or the tablet's system), "
                       "or open this page in an up-to-date Chrome, Firefox, Safari or Edge."),
    ("notLoaded", "The game could not be loaded. Check the connection, then reload the page."),
    ("notStarted", "The game could not start. Reload the page to try again."),
    ("stopped", "The game stopped. Reload the page to play again."),
    ("bye", "Bye bye! Tap to play again."),
]

_UNIT = re.compile(r"<(title|h1|h2|p|li)>(.*?)</\1>", re.S)
_TAG = re.compile(r"</?[a-z][a-z0-9]*\b[^>]*>")


def _plain(s):
    return re.sub(r"\s+", " ", s).strip()


def privacy_texts(html):
    """The page's texts in their order, each once."""
    out = []
    for m in _UNIT.finditer(html):
        t = _plain(m.group(2))
        if t and t not in out:
            out.append(t)
    return out


def tags(text):
    return _TAG.findall(text)


def translate_privacy(html, table, lang):
    """The page with each text replaced by table[text] and its language named. A text the
    table lacks raises KeyError naming it."""
    def one(m):
        return "<%s>%s</%s>" % (m.group(1), table[_plain(m.group(2))], m.group(1))
    html = _UNIT.sub(one, html)
    return re.sub(r'<html lang="[^"]*">', '<html lang="%s">' % lang.replace("_", "-"), html, count=1)
