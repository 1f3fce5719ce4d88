'''A stand-in for the desktop portal's Screenshot interface, for python3-dbusmock:

    python3 -m dbusmock --session -t tests/ui/screenshot_portal.py -p '{"response": 0, "colour": [0.1, 0.2, 0.3]}'

PickColor answers with the path of a Request object, as the real portal does, and that object then sends its
Response signal: the response code given ("response", 0 for a colour, 1 for cancelled by the user) with the given
colour ("colour", three fractions 0..1). With "error" set, PickColor fails with that D-Bus error instead.
'''

import dbus
from dbusmock import mockobject
from gi.repository import GLib

BUS_NAME = 'org.freedesktop.portal.Desktop'
MAIN_OBJ = '/org/freedesktop/portal/desktop'
MAIN_IFACE = 'org.freedesktop.portal.Screenshot'
SYSTEM_BUS = False
REQUEST_IFACE = 'org.freedesktop.portal.Request'


def load(mock, parameters):
    mock.pick_response = int(parameters.get('response', 0))
    mock.pick_colour = [float(c) for c in parameters.get('colour', [0.0, 0.0, 0.0])]
    mock.pick_error = parameters.get('error', '')
    mock.AddProperties(MAIN_IFACE, {'version': dbus.UInt32(parameters.get('version', 2))})


@dbus.service.method(MAIN_IFACE, in_signature='sa{sv}', out_signature='o', sender_keyword='sender')
def PickColor(self, parent_window, options, sender):
    if self.pick_error:
        raise dbus.exceptions.DBusException('the portal refused', name=self.pick_error)
    token = str(options.get('handle_token', 'request'))
    path = f'{MAIN_OBJ}/request/{sender[1:].replace(".", "_")}/{token}'
    if path not in mockobject.objects:
        self.AddObject(path, REQUEST_IFACE, {}, [])
    request = mockobject.objects[path]
    results = {}
    if self.pick_response == 0:
        results['color'] = dbus.Struct(self.pick_colour, signature='ddd')

    def respond():
        request.EmitSignal(REQUEST_IFACE, 'Response', 'ua{sv}',
                           [dbus.UInt32(self.pick_response), dbus.Dictionary(results, signature='sv')])
        return False

    # After the answer to the call, as the real portal's answer comes after the person has chosen.
    GLib.idle_add(respond)
    return path
