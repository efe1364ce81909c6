#!/usr/bin/env bash
# Starts the CUPS scheduler when it is not running and adds the PDF printer
# queue ZelkorPDF (cups-pdf), so that the end-to-end printing test has a real
# printer. Never fails: without CUPS the test skips itself. The PDFs land in
# the folder cups-pdf's configuration names (Out in /etc/cups/cups-pdf.conf;
# ~/PDF of the job's user as shipped, /var/spool/cups-pdf/ANONYMOUS for
# anonymous jobs).
set -uo pipefail
queue=ZelkorPDF

say() { echo "cups-pdf-queue: $*"; }

if ! command -v cupsd >/dev/null || ! command -v lpadmin >/dev/null; then
  say "CUPS is not installed (scripts/setup.sh installs it); the printer test will skip"
  exit 0
fi
if [[ ! -e /usr/lib/cups/backend/cups-pdf ]]; then
  say "the cups-pdf backend is missing (printer-driver-cups-pdf); the printer test will skip"
  exit 0
fi

scheduler_running() { lpstat -r 2>/dev/null | grep -q "is running"; }

if ! scheduler_running; then
  # No systemd here: cupsd detaches on its own.
  cupsd >/dev/null 2>&1 || true
  for _ in $(seq 1 50); do
    scheduler_running && break
    sleep 0.2
  done
fi
if ! scheduler_running; then
  say "the CUPS scheduler could not start; the printer test will skip"
  exit 0
fi

if ! lpstat -p "$queue" >/dev/null 2>&1; then
  model=$(lpinfo -m 2>/dev/null | awk '/CUPS-PDF_opt\.ppd/ {print $1; exit}')
  if [[ -n "$model" ]]; then
    lpadmin -p "$queue" -E -v cups-pdf:/ -m "$model" || true
  elif [[ -f /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd ]]; then
    lpadmin -p "$queue" -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd || true
  fi
  cupsenable "$queue" 2>/dev/null || true
  cupsaccept "$queue" 2>/dev/null || true
fi
# CUPS hands cups-pdf PostScript; made with pdftocairo, the fonts of the
# printout stay text that the test can read back.
lpadmin -p "$queue" -o pdftops-renderer-default=pdftocairo >/dev/null 2>&1 || true
if lpstat -p "$queue" >/dev/null 2>&1; then
  out=$(awk '$1 == "Out" {print $2}' /etc/cups/cups-pdf.conf 2>/dev/null)
  say "queue $queue is ready; its PDFs go to ${out:-~/PDF}"
else
  say "the queue $queue could not be added; the printer test will skip"
fi
exit 0
