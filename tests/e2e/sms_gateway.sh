#!/bin/bash
# The device's outbox read by a real SMS gateway: SMS Server Tools 3 (smsd,
# without a modem) takes a message the device's text-message service
# spooled into smsd's outgoing folder as a valid message to its number, with
# the text byte for byte, and leaves a file still being written (its name
# ending in ".LOCK") alone.
# Usage: sms_gateway.sh BUILD_DIR PHONE_SEND_EXE
set -euo pipefail
build=$(cd "$1" && pwd)
sender=$2
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v smsd >/dev/null; then
    echo "FAIL smsd is missing (Debian package smstools: scripts/install-deps.sh test)"
    exit 1
fi

spool="$build/sms-gateway-e2e"
rm -rf "$spool"
mkdir -p "$spool"/{outgoing,checked,failed,incoming,sent}
cat >"$spool/smsd.conf" <<CONF
devices = GSM1
delaytime = 1
delaytime_mainprocess = 1
outgoing = $spool/outgoing
checked = $spool/checked
failed = $spool/failed
incoming = $spool/incoming
sent = $spool/sent
logfile = $spool/smsd.log
loglevel = 7
infofile = $spool/smsd.working
pidfile = $spool/smsd.pid
stats = $spool
[GSM1]
device = $spool/no-modem
CONF

timeout 120 smsd -c"$spool/smsd.conf" -t >"$spool/smsd.out" 2>&1 &
gateway=$!
stop_gateway() { kill "$gateway" 2>/dev/null || true; wait "$gateway" 2>/dev/null || true; }
trap stop_gateway EXIT

failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
wait_for() {  # wait_for SECONDS COMMAND...
    local n=$(($1 * 10))
    shift
    while [ $n -gt 0 ]; do
        "$@" && return 0
        sleep 0.1
        n=$((n - 1))
    done
    return 1
}
logged() { grep -q "$1" "$spool/smsd.log" 2>/dev/null; }

wait_for 20 logged "Outgoing file checker has started" || { fail "smsd did not start"; cat "$spool/smsd.out"; exit 1; }

echo "== a file still being written is left alone"
printf 'To: s1111\nAlphabet: UCS2\n\n\0x' >"$spool/outgoing/pending.LOCK"
sleep 3  # three of the gateway's one-second rounds
[ -e "$spool/outgoing/pending.LOCK" ] || fail "the gateway took the pending file"
[ -z "$(ls -A "$spool/checked")" ] || fail "the gateway queued the pending file"
rm -f "$spool/outgoing/pending.LOCK"

echo "== a message the device sends is queued by the gateway"
text="VTS DK 0000 1 1980-05-20#08:30 an@vantor.vn Nguyễn Văn Ân"
outbox="Z:$(echo "$spool/outgoing" | tr / '\\')"
"$here/../../tools/wine-run.sh" "$sender" "$outbox" 8276 "$text" || fail "the device's send failed"
wait_for 20 logged "SMS To: s8276. Moved file" || fail "the gateway did not queue the message"
queued=$(ls "$spool/checked")
[ "$(echo "$queued" | wc -w)" = 1 ] || fail "not exactly one message queued: $queued"
if [ -n "$queued" ]; then
    { printf 'To: s8276\nAlphabet: UCS2\n\n'; printf '%s' "$text" | iconv -f UTF-8 -t UCS-2BE; } >"$spool/expected"
    cmp "$spool/expected" "$spool/checked/$queued" || fail "the queued message is not the text sent"
fi
[ -z "$(ls -A "$spool/failed")" ] || fail "the gateway refused a message: $(ls "$spool/failed")"
[ -z "$(ls -A "$spool/outgoing")" ] || fail "left in the outbox: $(ls "$spool/outgoing")"

if [ $failures -gt 0 ]; then
    echo "--- smsd.log"
    cat "$spool/smsd.log" || true
    exit 1
fi
echo "ok"
