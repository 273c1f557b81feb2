#!/usr/bin/env bash
# Installs every Debian package Paginor and its checks need. Run as root on Debian 12.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive

packages=(
  build-essential cmake ninja-build pkg-config git clang-format clang lld ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  libmupdf-dev libmujs-dev libgumbo-dev libopenjp2-7-dev libjbig2dec0-dev
  libjpeg-dev zlib1g-dev libfreetype-dev libharfbuzz-dev libfontconfig-dev
  libtesseract-dev libleptonica-dev
  qt6-base-dev qt6-qpa-plugins libcurl4-openssl-dev libpugixml-dev
  fonts-liberation2 fonts-crosextra-carlito fonts-crosextra-caladea fonts-noto-cjk fonts-dejavu-core
  # A Japanese font many users have: a fallback other than the one for Chinese.
  fonts-ipafont-mincho
  tesseract-ocr-nld tesseract-ocr-eng tesseract-ocr-fra tesseract-ocr-deu tesseract-ocr-ita
  tesseract-ocr-pol tesseract-ocr-por tesseract-ocr-rus tesseract-ocr-spa tesseract-ocr-swe
  libreoffice-writer-nogui libreoffice-calc-nogui libreoffice-impress-nogui
  python3 python3-docx python3-openpyxl python3-fitz
  epubcheck default-jre-headless libxml2-utils poppler-utils mupdf-tools qpdf unzip
  libjpeg-turbo-progs xvfb tesseract-ocr openssl acl
  # The benches' inputs (manuals) and their profiler.
  nettle-dev valgrind auto-multiple-choice-doc-pdf
  # The comparison's generated chart (bench/regress/make_generated.py).
  python3-matplotlib
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
