# shellcheck shell=bash
# Sourced by the fixture scripts: prints documents to PDF with LibreOffice headless (soffice,
# libreoffice-writer-nogui / -calc-nogui), each run in a fresh private profile so that the
# user's settings or a running LibreOffice change nothing.

# office_print_to OUTDIR SOURCE...: writes OUTDIR/<name>.pdf for each source.
office_print_to() {
  local outdir=$1
  shift
  local profile status=0
  profile=$(mktemp -d)
  soffice -env:UserInstallation="file://$profile" --headless --convert-to pdf \
    --outdir "$outdir" "$@" >/dev/null 2>&1 || status=$?
  rm -rf "$profile"
  return "$status"
}

# office_print SOURCE...: <name>.pdf beside each source in the current folder, replaced only
# once LibreOffice has printed it whole.
office_print() {
  local scratch status=0 source name
  scratch=$(mktemp -d)
  office_print_to "$scratch" "$@" || status=$?
  if [ "$status" -eq 0 ]; then
    for source in "$@"; do
      name=$(basename "${source%.*}").pdf
      mv "$scratch/$name" "$name" || status=$?
    done
  fi
  rm -rf "$scratch"
  return "$status"
}
