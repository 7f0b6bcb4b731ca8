# Sourced by scripts/run.sh and the desktop tests.
# wait_for TIMEOUT_SECONDS COMMAND...: retries COMMAND until it succeeds, for
# at most TIMEOUT_SECONDS times WAIT_FOR_PATIENCE (1 unless set). A deadline
# only bounds how long a failure takes to show: a machine running many
# desktops at once answers late, never wrongly, so the desktop tests wait
# longer than a user would before they call a condition missed.
wait_for() {
    local deadline=$((SECONDS + $1 * ${WAIT_FOR_PATIENCE:-1}))
    shift
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}
