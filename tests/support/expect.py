"""The checks a case makes, each failing with CaseFailed and a message that
shows the values it found: the browser cases' words for what they expect."""

import contextlib
import re

from waiting import CaseFailed


def _fail(said, message):
    raise CaseFailed("%s: %s" % (message, said) if message else said)


def _shown(value):
    text = repr(value)
    return text if len(text) <= 2000 else text[:2000] + "..."


def true(value, message=None):
    if not value:
        _fail("%s is not true" % _shown(value), message)


def false(value, message=None):
    if value:
        _fail("%s is not false" % _shown(value), message)


def equal(got, expected, message=None):
    if not got == expected:
        _fail("%s != %s" % (_shown(got), _shown(expected)), message)


def is_(got, expected, message=None):
    if got is not expected:
        _fail("%s is not %s" % (_shown(got), _shown(expected)), message)


def is_none(value, message=None):
    is_(value, None, message)


def is_not_none(value, message=None):
    if value is None:
        _fail("unexpectedly None", message)


def is_instance(value, kind, message=None):
    if not isinstance(value, kind):
        _fail("%s is not a %s" % (_shown(value), kind.__name__), message)


def is_in(member, container, message=None):
    if member not in container:
        _fail("%s not found in %s" % (_shown(member), _shown(container)), message)


def not_in(member, container, message=None):
    if member in container:
        _fail("%s unexpectedly found in %s" % (_shown(member), _shown(container)), message)


def less(a, b, message=None):
    if not a < b:
        _fail("%s not less than %s" % (_shown(a), _shown(b)), message)


def less_equal(a, b, message=None):
    if not a <= b:
        _fail("%s not less than or equal to %s" % (_shown(a), _shown(b)), message)


def greater(a, b, message=None):
    if not a > b:
        _fail("%s not greater than %s" % (_shown(a), _shown(b)), message)


def greater_equal(a, b, message=None):
    if not a >= b:
        _fail("%s not greater than or equal to %s" % (_shown(a), _shown(b)), message)


def matches(text, pattern, message=None):
    if not re.search(pattern, text):
        _fail("%r not found in %s" % (pattern, _shown(text)), message)


@contextlib.contextmanager
def part(**labels):
    """One of several variations in a case: a failure inside names it."""
    try:
        yield
    except (CaseFailed, AssertionError) as error:
        named = ", ".join("%s=%r" % item for item in labels.items())
        raise CaseFailed("(%s) %s" % (named, error)) from None
