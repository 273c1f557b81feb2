"""Words and saving shared by the fixture scripts of what a reader sees: numbered words, so that
each line of a fixture holds words of its own and a checker can find it, and PDFs saved without
the time of making them, so that a fixture made again is the same file."""

WORDS = ("alpha bravo charlie delta echo foxtrot golf hotel india juliet kilo lima mike "
         "november oscar papa quebec romeo sierra tango uniform victor whiskey xray yankee "
         "zulu").split()


def words(n, count, step=7):
    """`count` words numbered n, starting at word n * step of the list."""
    return " ".join(f"{WORDS[(n * step + i) % len(WORDS)]}{n}" for i in range(count))


def save(doc, path):
    """Saves a PyMuPDF document without its metadata, its objects renumbered and packed."""
    doc.set_metadata({})
    doc.save(path, garbage=4, deflate=True, no_new_id=True)
