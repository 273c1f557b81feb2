# shellcheck shell=bash
# Sourced by the fixture scripts that write flat OpenDocument text files (.fodt).

# fodt_head FONT SIZE [PREFIX...]: a text document's opening up to its default paragraph style:
# the namespaces office, style and text, then the given ones (table, draw), then fo, xlink and
# svg; FONT declared and set at SIZE for every paragraph. The caller goes on inside
# office:styles.
fodt_head() {
  local font=$1 size=$2 prefix
  shift 2
  echo '<?xml version="1.0" encoding="UTF-8"?>'
  echo '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
  echo ' xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"'
  echo ' xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"'
  for prefix in "$@"; do
    case $prefix in
      table) echo ' xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"' ;;
      draw) echo ' xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"' ;;
      *)
        echo "fodt_head: no namespace $prefix" >&2
        return 1
        ;;
    esac
  done
  echo ' xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"'
  echo ' xmlns:xlink="http://www.w3.org/1999/xlink"'
  echo ' xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"'
  echo ' office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">'
  echo ' <office:font-face-decls>'
  echo "  <style:font-face style:name=\"$font\" svg:font-family=\"'$font'\"/>"
  echo ' </office:font-face-decls>'
  echo ' <office:styles>'
  echo '  <style:default-style style:family="paragraph">'
  echo "   <style:text-properties style:font-name=\"$font\" fo:font-size=\"$size\"/>"
  echo '  </style:default-style>'
}
