#!/bin/bash
# clean_log.sh GAME ARGS...: runs the game with its log at info level and fails when the run
# fails, or logs an error, an exception or a warning other than the ones the game writes on
# purpose today (below, each with its reason; an entry goes once its cause does). Prints the
# run's warnings and errors and the automation's lines.
set -u
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" --log-level info >"$log" 2>&1
rc=$?
# CLEAN_LOG_KEEP names a file that gets the whole log, for a script that checks its info lines.
if [[ -n "${CLEAN_LOG_KEEP:-}" ]]; then cp "$log" "$CLEAN_LOG_KEEP"; fi

expected=(
  # The boot logs every connectivity check as a warning, the successful ones too.
  '^\[warning\] ConnectivityCheck: .* Success$'
)

# A run on hand-prepared data may expect a warning of its own: CLEAN_LOG_EXPECTED holds its pattern.
if [[ -n "${CLEAN_LOG_EXPECTED:-}" ]]; then expected+=("$CLEAN_LOG_EXPECTED"); fi

grep -E '^\[(warning|error|exception)\]|^automation:' "$log"
unexpected=$(grep -E '^\[(warning|error|exception)\]' "$log")
for pattern in "${expected[@]}"; do
  unexpected=$(grep -vE "$pattern" <<<"$unexpected")
done
if [[ -n "$unexpected" ]]; then
  echo "clean_log: unexpected log entries:"
  echo "$unexpected"
  exit 1
fi
exit $rc
