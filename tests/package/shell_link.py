"""Reads the parts of a Windows shortcut (.lnk) that say what it starts: the
target's path, the working folder and the arguments. The layout is the
published Shell Link Binary File Format: a 76-byte header with flags, an
optional item list, an optional link-info block holding the target's local
path, then counted strings (name, relative path, working folder, arguments,
icon), in UTF-16 when the shortcut is a Unicode one.
"""

import struct

HAS_ID_LIST, HAS_LINK_INFO, HAS_NAME, HAS_RELATIVE_PATH = 0x1, 0x2, 0x4, 0x8
HAS_WORKING_DIR, HAS_ARGUMENTS, HAS_ICON_LOCATION, IS_UNICODE = 0x10, 0x20, 0x40, 0x80
HEADER_SIZE = 0x4C


class ShellLinkError(ValueError):
    pass


def _c_string(data, offset, wide):
    if wide:
        end = offset
        while data[end:end + 2] != b"\0\0":
            end += 2
        return data[offset:end].decode("utf-16-le")
    return data[offset:data.index(b"\0", offset)].decode("cp1252")


def read_shell_link(data):
    """{"target", "working_dir", "arguments", "relative_path"} of a shortcut's bytes."""
    if len(data) < HEADER_SIZE or struct.unpack_from("<I", data, 0)[0] != HEADER_SIZE:
        raise ShellLinkError("not a shortcut: no 76-byte header")
    flags = struct.unpack_from("<I", data, 20)[0]
    at = HEADER_SIZE
    if flags & HAS_ID_LIST:
        at += 2 + struct.unpack_from("<H", data, at)[0]
    link = {"target": None, "working_dir": None, "arguments": "", "relative_path": None}
    if flags & HAS_LINK_INFO:
        size, header_size, info_flags = struct.unpack_from("<III", data, at)
        if info_flags & 0x1:  # a volume and a local base path
            base = struct.unpack_from("<I", data, at + 16)[0]
            if header_size >= 0x24:
                wide_base = struct.unpack_from("<I", data, at + 28)[0]
                link["target"] = _c_string(data, at + wide_base, True)
            else:
                link["target"] = _c_string(data, at + base, False)
        at += size
    wide = bool(flags & IS_UNICODE)
    for flag, key in ((HAS_NAME, None), (HAS_RELATIVE_PATH, "relative_path"),
                      (HAS_WORKING_DIR, "working_dir"), (HAS_ARGUMENTS, "arguments"),
                      (HAS_ICON_LOCATION, None)):
        if not flags & flag:
            continue
        count = struct.unpack_from("<H", data, at)[0]
        at += 2
        length = count * (2 if wide else 1)
        if at + length > len(data):
            raise ShellLinkError("a string runs past the end of the shortcut")
        # Some writers (Wine's among them) count the string's closing NUL too.
        text = data[at:at + length].decode("utf-16-le" if wide else "cp1252").rstrip("\0")
        at += length
        if key:
            link[key] = text
    return link
