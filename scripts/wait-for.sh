# Sourced by scripts/run.sh and the desktop tests.
# wait_for TIMEOUT_SECONDS COMMAND...: retries COMMAND until it succeeds.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}
