'''A stand-in for the desktop portal's Screenshot interface, for python3-dbusmock:

    python3 -m dbusmock --session -t tests/ui/screenshot_portal.py -p '{"response": 0, "colour": [0.1, 0.2, 0.3]}'

PickColor answers with the path of a Request object, as the real portal does, and that object then sends its
Response signal: the response code given ("response", 0 for a colour, 1 for cancelled by the user) with the given
colour ("colour", three fractions 0..1). With "error" set, PickColor fails with that D-Bus error instead.

"answers" makes it misbehave, one word for each call to PickColor in turn (the last one for every call after):
"answer" as above, "early" to send it before the call's own answer, "silent" never to answer, "wrong-signature" to send a Response of another form, "other-path" to
send it on another object's path, "foreign" to have another connection send it (with the colour) in its place.
Counts() tells how many calls PickColor and the Request objects' Close have had.
'''

import dbus
from dbusmock import mockobject
from gi.repository import GLib

BUS_NAME = 'org.freedesktop.portal.Desktop'
MAIN_OBJ = '/org/freedesktop/portal/desktop'
MAIN_IFACE = 'org.freedesktop.portal.Screenshot'
SYSTEM_BUS = False
REQUEST_IFACE = 'org.freedesktop.portal.Request'
TEST_IFACE = 'net.quenwick.PrismelTest'


def load(mock, parameters):
    mock.pick_response = int(parameters.get('response', 0))
    mock.pick_colour = [float(c) for c in parameters.get('colour', [0.0, 0.0, 0.0])]
    mock.pick_error = parameters.get('error', '')
    mock.answers = list(parameters.get('answers', ['answer']))
    mock.pick_calls = 0
    mock.closes = 0
    mock.foreign = None
    mock.AddProperties(MAIN_IFACE, {'version': dbus.UInt32(parameters.get('version', 2))})


def closed(mock):
    def close(_request):
        mock.closes += 1
    return close


@dbus.service.method(MAIN_IFACE, in_signature='sa{sv}', out_signature='o', sender_keyword='sender')
def PickColor(self, parent_window, options, sender):
    self.pick_calls += 1
    if self.pick_error:
        raise dbus.exceptions.DBusException('the portal refused', name=self.pick_error)
    answer = self.answers[min(self.pick_calls, len(self.answers)) - 1]
    token = str(options.get('handle_token', 'request'))
    path = f'{MAIN_OBJ}/request/{sender[1:].replace(".", "_")}/{token}'
    if path not in mockobject.objects:
        self.AddObject(path, REQUEST_IFACE, {}, [])
        mockobject.objects[path].AddMethod(REQUEST_IFACE, 'Close', '', '', closed(self))
    request = mockobject.objects[path]
    results = {}
    if self.pick_response == 0:
        results['color'] = dbus.Struct(self.pick_colour, signature='ddd')
    arguments = [dbus.UInt32(self.pick_response), dbus.Dictionary(results, signature='sv')]

    def respond():
        if answer == 'answer':
            request.EmitSignal(REQUEST_IFACE, 'Response', 'ua{sv}', arguments)
        elif answer == 'wrong-signature':
            request.EmitSignal(REQUEST_IFACE, 'Response', 'us', [dbus.UInt32(0), 'a colour'])
        elif answer == 'other-path':
            other = f'{path}x'
            if other not in mockobject.objects:
                self.AddObject(other, REQUEST_IFACE, {}, [])
            mockobject.objects[other].EmitSignal(REQUEST_IFACE, 'Response', 'ua{sv}', arguments)
        elif answer == 'foreign':
            # A connection of its own, which owns no portal name.
            if self.foreign is None:
                self.foreign = dbus.bus.BusConnection(dbus.bus.BUS_SESSION)
            signal = dbus.lowlevel.SignalMessage(path, REQUEST_IFACE, 'Response')
            signal.append(signature='ua{sv}', *arguments)
            self.foreign.send_message(signal)
        return False

    if answer == 'early':
        request.EmitSignal(REQUEST_IFACE, 'Response', 'ua{sv}', arguments)
    else:
        # After the answer to the call, as the real portal's answer comes after the person has chosen.
        GLib.idle_add(respond)
    return path


@dbus.service.method(TEST_IFACE, in_signature='', out_signature='uu')
def Counts(self):
    return dbus.UInt32(self.pick_calls), dbus.UInt32(self.closes)
