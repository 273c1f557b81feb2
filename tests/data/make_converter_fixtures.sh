#!/usr/bin/env bash
# Makes the converter and worker fixtures: a five-page base PDF (mutool create), encrypted
# copies of it (qpdf --encrypt), a file that is not a PDF, a truncated PDF
# and one whose page tree claims far more pages than it has.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pages=()
for i in 1 2 3 4 5; do
  cat > "$work/page$i.txt" <<PAGE
%%MediaBox 0 0 595 842
%%Font Helv Helvetica
BT /Helv 24 Tf 72 750 Td (Page $i of the sample) Tj ET
BT /Helv 12 Tf 72 700 Td (Hello world, this is text.) Tj ET
0 0 1 RG 2 w 72 680 m 520 680 l S
PAGE
  pages+=("$work/page$i.txt")
done
mutool create -o "$work/base.pdf" "${pages[@]}"
# Rewrite without the creator's timestamps so the file is the same on every run.
qpdf --deterministic-id --static-id "$work/base.pdf" converter_base.pdf

# RC4 128-bit: user "user1", owner "owner1".
qpdf --allow-weak-crypto --static-id --encrypt user1 owner1 128 --use-aes=n -- \
  converter_base.pdf converter_rc4.pdf
# AES-128: user "user2", owner "owner2".
qpdf --static-id --encrypt user2 owner2 128 --use-aes=y -- \
  converter_base.pdf converter_aes128.pdf
# AES-256 with non-ASCII passwords (UTF-8): user "pässwört密码", owner "Öwner密".
qpdf --static-id --encrypt 'pässwört密码' 'Öwner密' 256 -- \
  converter_base.pdf converter_aes256.pdf
# RC4 128-bit whose user password is the code page 936 bytes of "密码" (C3 DC C2 EB), as
# older tools wrote it, given as hex so that no tool re-encodes them; owner "owner4".
qpdf --allow-weak-crypto --static-id --password-mode=hex-bytes \
  --encrypt c3dcc2eb 6f776e657234 128 --use-aes=n -- converter_base.pdf converter_cp936.pdf
# RC4 128-bit with an owner password ("owner4") only: it opens without a password.
qpdf --allow-weak-crypto --static-id --encrypt '' owner4 128 --use-aes=n -- \
  converter_base.pdf converter_owner_only.pdf

# A page tree that claims two thousand million pages.
qpdf --qdf --object-streams=disable converter_base.pdf "$work/qdf.pdf"
sed 's#/Count 5#/Count 2000000000#' "$work/qdf.pdf" > "$work/bigcount.pdf"
fix-qdf "$work/bigcount.pdf" > converter_huge_count.pdf
# The page tree's second entry is the tree itself: pages 2 to 5 cannot be loaded.
sed '0,/4 0 R/s//2 0 R/' "$work/qdf.pdf" > "$work/cycle.pdf"
fix-qdf "$work/cycle.pdf" > converter_page_tree_cycle.pdf

printf 'This is plain text, not a PDF document.\n' > converter_not_a_pdf.pdf
head -c 1500 converter_base.pdf > converter_truncated.pdf

# A download cut off after the catalog: it opens, with no page at all.
head -c 65 converter_base.pdf > converter_cut_download.pdf

# One real page under page trees the engine's page map cannot take: a root that claims
# 2147483647 pages, and a page whose /Parent chain loops (its parent names itself as parent).
PYTHONPATH=lib python3 - <<'PY'
from pdf_file import pdf_bytes


def write(path, objects):
    with open(path, "wb") as out:
        out.write(pdf_bytes(objects))


text = b"BT /F1 24 Tf 72 700 Td (The only page) Tj ET"
content = b"<< /Length %d >>\nstream\n" % len(text) + text + b"\nendstream"
font = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"
write("converter_count_lie.pdf", [
    b"<< /Type /Catalog /Pages 2 0 R >>",
    b"<< /Type /Pages /Kids [3 0 R] /Count 2147483647 >>",
    b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
    b"/Resources << /Font << /F1 5 0 R >> >> >>",
    content, font])
write("converter_parent_loop.pdf", [
    b"<< /Type /Catalog /Pages 2 0 R >>",
    b"<< /Type /Pages /Kids [3 0 R 6 0 R] /Count 2 /MediaBox [0 0 595 842] >>",
    b"<< /Type /Page /Parent 7 0 R /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> "
    b"/Annots [<< /Type /Annot /Subtype /Link /Rect [72 690 300 720] /Dest [6 0 R /Fit] >>] >>",
    content, font,
    b"<< /Type /Page /Parent 2 0 R /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
    b"<< /Type /Pages /Parent 7 0 R /Kids [3 0 R] /Count 1 >>"])
# Every page's /Parent chain loops (their parent names itself as parent): each page is read
# with the chain cut where it loops.
write("converter_tree_loop.pdf", [
    b"<< /Type /Catalog /Pages 2 0 R >>",
    b"<< /Type /Pages /Kids [3 0 R 6 0 R] /Count 2 /MediaBox [0 0 595 842] >>",
    b"<< /Type /Page /Parent 7 0 R /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
    content, font,
    b"<< /Type /Page /Parent 7 0 R /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
    b"<< /Type /Pages /Parent 7 0 R /Kids [3 0 R 6 0 R] /Count 2 >>"])
# Every entry of the page tree is the tree itself: no page of the document can be read.
write("converter_no_page_read.pdf", [
    b"<< /Type /Catalog /Pages 2 0 R >>",
    b"<< /Type /Pages /Kids [2 0 R 2 0 R] /Count 2 /MediaBox [0 0 595 842] >>"])
PY
