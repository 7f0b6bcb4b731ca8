"""A userspace iSCSI target with one LUN, the drive (RFC 7143, the part an
initiator such as libiscsi uses: login without authentication, SCSI commands
with Data-In, NOP, Text SendTargets, task management, logout). Commands that
would send data out are answered without asking for it: no R2T is sent."""
import itertools
import queue
import socket
import threading
import time

from scsi import CHECK_CONDITION, GOOD, CheckCondition, Sense, fixed_sense

IQN = "iqn.2027-01.org.spindo:cddrive"
BHS_BYTES = 48
NO_TAG = 0xFFFFFFFF
COMMAND_WINDOW = 32
OUR_MAX_RECV = 262144
LUN_NOT_SUPPORTED = Sense(0x5, 0x25, 0x00)

# Initiator opcodes.
NOP_OUT, SCSI_COMMAND, TASK_MANAGEMENT, LOGIN, TEXT, DATA_OUT, LOGOUT = 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06
# Target opcodes.
NOP_IN, SCSI_RESPONSE, TASK_RESPONSE, LOGIN_RESPONSE = 0x20, 0x21, 0x22, 0x23
TEXT_RESPONSE, DATA_IN, LOGOUT_RESPONSE, REJECT = 0x24, 0x25, 0x26, 0x3F
FULL_FEATURE = 3
FINAL, STATUS_BIT, OVERFLOW, UNDERFLOW = 0x80, 0x01, 0x04, 0x02


def be(data, start, length):
    return int.from_bytes(data[start : start + length], "big")


def parse_keys(data):
    pairs = {}
    for item in data.split(b"\0"):
        if b"=" in item:
            key, value = item.decode("utf-8", "replace").split("=", 1)
            pairs[key] = value
    return pairs


def encode_keys(pairs):
    return b"".join(f"{key}={value}".encode() + b"\0" for key, value in pairs.items())


def negotiate(offered):
    """Our answers to the initiator's operational keys; unknown ones are
    not understood. What we ask for keeps the target simple: no digests, no
    unsolicited data, one connection, no error recovery."""
    answers = {}
    for key, value in offered.items():
        if key in ("InitiatorName", "InitiatorAlias", "TargetName", "SessionType"):
            continue
        if key in ("HeaderDigest", "DataDigest"):
            answers[key] = "None" if "None" in value.split(",") else "Reject"
        elif key == "AuthMethod":
            answers[key] = "None" if "None" in value.split(",") else "Reject"
        elif key in ("InitialR2T", "DataPDUInOrder", "DataSequenceInOrder"):
            answers[key] = "Yes"
        elif key in ("ImmediateData", "IFMarker", "OFMarker"):
            answers[key] = "No"
        elif key in ("ErrorRecoveryLevel", "DefaultTime2Retain"):
            answers[key] = "0"
        elif key in ("MaxConnections", "MaxOutstandingR2T"):
            answers[key] = "1"
        elif key == "DefaultTime2Wait":
            answers[key] = value
        elif key in ("MaxBurstLength", "FirstBurstLength"):
            answers[key] = str(min(int(value), OUR_MAX_RECV))
        elif key == "MaxRecvDataSegmentLength":
            answers[key] = str(OUR_MAX_RECV)  # declared: ours, not theirs
        else:
            answers[key] = "NotUnderstood"
    return answers


class Connection:
    _sessions = itertools.count(1)

    def __init__(self, target, sock):
        self.target = target
        self.sock = sock
        self.send_lock = threading.Lock()
        self.stat_sn = 1
        self.exp_cmd_sn = 0
        self.initiator_max_recv = 8192  # the RFC's default until declared
        self.nexus = None
        self.full_feature = False
        self.jobs = queue.Queue()

    # Reading and writing PDUs.

    def _receive_exactly(self, length):
        data = bytearray()
        while len(data) < length:
            chunk = self.sock.recv(length - len(data))
            if not chunk:
                raise EOFError
            data += chunk
        return bytes(data)

    def _receive(self):
        header = self._receive_exactly(BHS_BYTES)
        ahs = header[4] * 4
        length = be(header, 5, 3)
        rest = self._receive_exactly(ahs + length + (-length % 4))
        return header, rest[ahs : ahs + length]

    def _send(self, header, data=b"", status=True):
        """Sends one PDU; a status-carrying one takes the next StatSN."""
        header = bytearray(header)
        header[5:8] = len(data).to_bytes(3, "big")
        with self.send_lock:
            if status:
                header[24:28] = self.stat_sn.to_bytes(4, "big")
                self.stat_sn = self.stat_sn + 1 & 0xFFFFFFFF
            header[28:32] = self.exp_cmd_sn.to_bytes(4, "big")
            header[32:36] = (self.exp_cmd_sn + COMMAND_WINDOW & 0xFFFFFFFF).to_bytes(4, "big")
            self.sock.sendall(bytes(header) + data + bytes(-len(data) % 4))

    @staticmethod
    def _reply_header(opcode, flags, request):
        header = bytearray(BHS_BYTES)
        header[0], header[1] = opcode, flags
        header[8:16] = request[8:16]  # LUN or its like
        header[16:20] = request[16:20]  # the initiator task tag
        return header

    # The session.

    def serve(self):
        threading.Thread(target=self._run_jobs, daemon=True).start()
        try:
            while True:
                header, data = self._receive()
                if not self._handle(header, data):
                    break
        except (EOFError, ConnectionError, OSError):
            pass
        finally:
            self.jobs.put(None)
            self.sock.close()

    def _handle(self, header, data):
        opcode, immediate = header[0] & 0x3F, header[0] & 0x40
        if opcode != LOGIN and not self.full_feature:
            return False  # nothing but login before login
        if opcode in (NOP_OUT, SCSI_COMMAND, TASK_MANAGEMENT, TEXT, LOGOUT) and not immediate:
            self.exp_cmd_sn = be(header, 24, 4) + 1 & 0xFFFFFFFF
        if opcode == LOGIN:
            return self._login(header, data)
        if opcode == SCSI_COMMAND:
            self._scsi_command(header, time.monotonic())
        elif opcode == NOP_OUT:
            if be(header, 16, 4) != NO_TAG:
                reply = self._reply_header(NOP_IN, FINAL, header)
                reply[20:24] = NO_TAG.to_bytes(4, "big")
                self._send(reply, data)
        elif opcode == TEXT:
            self._text(header, data)
        elif opcode == TASK_MANAGEMENT:
            # Commands here are answered as soon as they can be; none can be
            # aborted half-way, and none needs to be.
            self._send(self._reply_header(TASK_RESPONSE, FINAL, header))
        elif opcode == LOGOUT:
            self._send(self._reply_header(LOGOUT_RESPONSE, FINAL, header))
            return False
        elif opcode != DATA_OUT:  # unasked-for data is dropped
            reply = self._reply_header(REJECT, FINAL, bytes(BHS_BYTES))
            reply[2] = 0x04  # command not supported
            reply[16:20] = NO_TAG.to_bytes(4, "big")
            self._send(reply, header)
        return True

    def _login(self, header, data):
        flags = header[1]
        transit, csg, nsg = flags & 0x80, flags >> 2 & 3, flags & 3
        offered = parse_keys(data)
        self.exp_cmd_sn = be(header, 24, 4)
        reply = self._reply_header(LOGIN_RESPONSE, 0, header)
        reply[8:16] = header[8:16]  # ISID and TSIH
        answers = negotiate(offered)
        if "MaxRecvDataSegmentLength" in offered:
            self.initiator_max_recv = int(offered["MaxRecvDataSegmentLength"])
        normal = offered.get("SessionType", "Normal") == "Normal"
        if "InitiatorName" in offered:
            if normal and offered.get("TargetName") != IQN:
                reply[36], reply[37] = 0x02, 0x03  # initiator error: target not found
                self._send(reply)
                return False
            self.nexus = f"{offered['InitiatorName']},{header[8:14].hex()}"
            answers["TargetPortalGroupTag"] = "1"
        if csg == 1:
            answers.setdefault("MaxRecvDataSegmentLength", str(OUR_MAX_RECV))
        reply[1] = (transit | csg << 2 | nsg) if transit else csg << 2
        if transit and nsg == FULL_FEATURE:
            reply[14:16] = next(self._sessions).to_bytes(2, "big")
            self.full_feature = True
        self._send(reply, encode_keys(answers))
        return True

    def _text(self, header, data):
        reply = self._reply_header(TEXT_RESPONSE, FINAL, header)
        reply[20:24] = NO_TAG.to_bytes(4, "big")
        answers = {}
        if parse_keys(data).get("SendTargets") in ("All", IQN, ""):
            host, port = self.sock.getsockname()[:2]
            answers = {"TargetName": IQN, "TargetAddress": f"{host}:{port},1"}
        self._send(reply, encode_keys(answers))

    # SCSI commands: run in arrival order by one worker, except that a held
    # READ CD waits on a thread of its own and then runs.

    def _scsi_command(self, header, arrived):
        cdb = header[32:48]
        if self.target.firmware.must_wait(cdb):
            threading.Thread(target=self._held_command, args=(header, arrived), daemon=True).start()
        else:
            self.jobs.put((header, arrived))

    def _held_command(self, header, arrived):
        self.target.firmware.wait()
        self._run(header, arrived)

    def _run_jobs(self):
        while (job := self.jobs.get()) is not None:
            self._run(*job)

    def _run(self, header, arrived):
        cdb, expected = header[32:48], be(header, 20, 4)
        try:
            if header[8:16] != bytes(8):
                raise CheckCondition(LUN_NOT_SUPPORTED)
            data, sense, information = self.target.firmware.execute(cdb, self.nexus), None, None
        except CheckCondition as failure:
            data, sense, information = b"", failure.sense, failure.information
        try:
            if sense is None:
                self._send_data(header, data, expected)
            else:
                self._send_response(header, CHECK_CONDITION, expected, fixed_sense(sense, information))
        except OSError:
            return  # the initiator went away; the log still says what it asked
        finally:
            self.target.log.command(cdb, arrived, sense)

    @staticmethod
    def _residual(reply, length, expected):
        """The residual count of an answer of length bytes: over or under what
        the initiator expected."""
        if length > expected:
            reply[1] |= OVERFLOW
            reply[44:48] = (length - expected).to_bytes(4, "big")
        elif length < expected:
            reply[1] |= UNDERFLOW
            reply[44:48] = (expected - length).to_bytes(4, "big")

    def _send_response(self, header, status, expected, sense=b""):
        reply = self._reply_header(SCSI_RESPONSE, FINAL, header)
        reply[8:16] = bytes(8)
        reply[3] = status
        self._residual(reply, 0, expected)
        self._send(reply, len(sense).to_bytes(2, "big") + sense if sense else b"")

    def _send_data(self, header, data, expected):
        if not data:
            self._send_response(header, GOOD, expected)
            return
        length, sent = len(data), data[:expected]
        pieces = range(0, len(sent), self.initiator_max_recv) or [0]
        for data_sn, offset in enumerate(pieces):
            piece = sent[offset : offset + self.initiator_max_recv]
            last = offset + self.initiator_max_recv >= len(sent)
            reply = self._reply_header(DATA_IN, FINAL | STATUS_BIT if last else 0, header)
            reply[8:16] = bytes(8)
            reply[20:24] = NO_TAG.to_bytes(4, "big")
            reply[36:40] = data_sn.to_bytes(4, "big")
            reply[40:44] = offset.to_bytes(4, "big")
            if last:
                reply[3] = GOOD
                self._residual(reply, length, expected)
            self._send(reply, piece, status=last)


class Target:
    """Listens on 127.0.0.1, a port of the system's choosing."""

    def __init__(self, firmware, log):
        self.firmware = firmware
        self.log = log
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.port = self.listener.getsockname()[1]

    def serve_forever(self):
        while True:
            sock, _ = self.listener.accept()
            sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            threading.Thread(target=Connection(self, sock).serve, daemon=True).start()
