#!/usr/bin/env bash
# Runs a Windows program under Wine's 64-bit loader, in French: with
# LC_ALL=fr_FR.UTF-8 in its environment Wine answers LCID 040c, the decimal
# separator "," and dd/MM/yyyy, though no such Linux locale is generated. Only
# Wine's process gets it (a shell that had it would warn at every start).
# The scripts start Wine through it, and CTest too (the 64-bit toolchain's emulator).
exec env LC_ALL=fr_FR.UTF-8 /usr/lib/wine/wine64 "$@"
