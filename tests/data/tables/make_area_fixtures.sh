#!/bin/sh
# Two-page file for the area tests: two ruled tables, one per page, from the table fixtures.
set -e
cd "$(dirname "$0")"
qpdf --empty --pages table_two_columns.pdf table_shared_rule.pdf -- areas_two_pages.pdf
