<?xml version="1.0" encoding="UTF-8"?>
<!-- MongoDbOdm importer: the merged "mongodbodm-classes" pieces of every mapping form to a Maroka
     project.

     Parameters: orm, mvc, name and version of the root; report, when it is "problems", gives instead a
     "problems" document whose "error" elements stop the import and whose "warning" elements are told.

     One module per PHP namespace. Documents and embedded documents become entities; mapped
     superclasses lend their members to each class that extends them. The owning side of a reference
     (the one without mappedBy) becomes an association from the document that holds it, without
     field pairs; embeds become embedded relations. Single-collection inheritance gives the root its
     discriminator field; collection-per-class inheritance has no discriminator values. A reference,
     embed or discriminator map entry naming a class that is not mapped as it must be is left out
     with a warning naming the mapping file and line. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:exsl="http://exslt.org/common" exclude-result-prefixes="exsl">
  <xsl:output method="xml" version="1.0" encoding="UTF-8" indent="yes"/>

  <xsl:param name="orm" select="'MongoDbOdm'"/>
  <xsl:param name="mvc" select="'Without MVC'"/>
  <xsl:param name="name" select="'Imported'"/>
  <xsl:param name="version" select="'1.1.3.1584'"/>
  <xsl:param name="report" select="''"/>

  <xsl:include href="../Common/mappedClasses.xslt"/>

  <!-- What references and embeds may name (key "expanded" of the target is a document, of the
       embedded class an embedded document): the rest is left out with a warning. -->

  <xsl:variable name="upper" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"/>
  <xsl:variable name="lower" select="'abcdefghijklmnopqrstuvwxyz'"/>

  <!-- The ODM's type names and their aliases to the configuration's data types. -->
  <xsl:variable name="types-tree">
    <type name="bool" to="boolean"/>
    <type name="integer" to="int"/>
    <type name="bin_bytearray" to="bin"/>
    <type name="bin_custom" to="bin"/>
    <type name="bin_func" to="bin"/>
    <type name="bin_md5" to="bin"/>
    <type name="bin_uuid" to="bin"/>
    <type name="bin_uuid_rfc4122" to="bin"/>
  </xsl:variable>
  <xsl:variable name="types" select="exsl:node-set($types-tree)/type"/>

  <xsl:template match="/">
    <xsl:choose>
      <xsl:when test="$report = 'problems'">
        <problems>
          <xsl:call-template name="refused-mappings">
            <xsl:with-param name="label" select="'MongoDbOdm'"/>
            <xsl:with-param name="association" select="'reference'"/>
            <xsl:with-param name="embedded" select="'embed'"/>
          </xsl:call-template>
          <xsl:apply-templates select="$classes" mode="problems"/>
          <xsl:call-template name="mapping-warnings"/>
        </problems>
      </xsl:when>
      <xsl:otherwise>
        <maroka version="{$version}" mvc="{$mvc}" orm="{$orm}" name="{$name}">
          <xsl:call-template name="modules"/>
        </maroka>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="module">
    <xsl:param name="namespace"/>
    <xsl:variable name="members" select="key('expanded-namespace', $namespace)"/>
    <module namespace="\{$namespace}" description="">
      <xsl:attribute name="name">
        <xsl:call-template name="module-name">
          <xsl:with-param name="namespace" select="$namespace"/>
        </xsl:call-template>
      </xsl:attribute>
      <xsl:apply-templates select="$members" mode="entity"/>
      <!-- A reference with mappedBy or repositoryMethod is an inverse side, which stores nothing: the
           ODM reads it only through its owning side or the repository's query. -->
      <xsl:apply-templates select="$members/association[not(@mapped-by or @repository-method) and key('expanded', @target)/@kind = 'entity']" mode="relation"/>
      <xsl:apply-templates select="$members/embedded[key('expanded', @class)/@kind = 'embeddable']" mode="relation"/>
    </module>
  </xsl:template>

  <!-- Entities ..................................................................................... -->

  <xsl:template match="class" mode="entity">
    <xsl:variable name="root" select="key('expanded', concat(@root-entity, substring(@name, 1, string-length(@name) * not(@root-entity))))"/>
    <!-- Collection-per-class documents keep their kinds apart by collection: no discriminator
         values unless the root declares a discriminator field. -->
    <!-- Without inheritance type (the ODM's NONE) each document keeps its collection, as under
         collection-per-class; embedded documents are told apart by their discriminator. -->
    <xsl:variable name="type">
      <xsl:choose>
        <xsl:when test="string($root/@inheritance-type) != ''"><xsl:value-of select="translate($root/@inheritance-type, $lower, $upper)"/></xsl:when>
        <xsl:when test="$root/@kind = 'embeddable'">SINGLE_COLLECTION</xsl:when>
        <xsl:otherwise>COLLECTION_PER_CLASS</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="discriminated" select="boolean($root/discriminator-field) or $type != 'COLLECTION_PER_CLASS'"/>
    <!-- A single-collection subclass of a document lives in its root's collection, whatever it names
         itself, as the ODM's metadata factory sets it. -->
    <xsl:variable name="collection">
      <xsl:choose>
        <xsl:when test="@parent-entity and $type = 'SINGLE_COLLECTION' and $root/@kind != 'embeddable'">
          <xsl:value-of select="concat($root/@collection, substring($root/@short-name, 1, 1000 * not($root/@collection)))"/>
        </xsl:when>
        <xsl:otherwise><xsl:value-of select="@collection"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <entity name="{@short-name}" description="">
      <xsl:apply-templates select="field" mode="field"/>
      <xsl:variable name="discriminator" select="string(discriminator-field/@name)"/>
      <xsl:if test="not(@parent-entity) and $discriminator != '' and not(field[concat(@db-name, substring(@name, 1, 1000 * not(@db-name))) = $discriminator])">
        <field name="{$discriminator}" description="" type="string" required="true"/>
      </xsl:if>
      <xsl:if test="key('expanded-child', @name)">
        <inheritance-parent type="{$type}" description="">
          <!-- The discriminator is the root's: naming it on a class between would give that class
               a field of its own. -->
          <xsl:if test="$root/discriminator-field and not(@parent-entity)">
            <xsl:attribute name="discriminator-field"><xsl:value-of select="$root/discriminator-field/@name"/></xsl:attribute>
          </xsl:if>
          <xsl:if test="$discriminated">
            <xsl:attribute name="discriminator-value-base">
              <xsl:call-template name="discriminator-value">
                <xsl:with-param name="root" select="$root"/>
              </xsl:call-template>
            </xsl:attribute>
          </xsl:if>
        </inheritance-parent>
      </xsl:if>
      <xsl:if test="@parent-entity">
        <inheritance-child derived-from="\{@parent-entity}" caption="" description="">
          <xsl:if test="$discriminated">
            <xsl:attribute name="discriminator-value">
              <xsl:call-template name="discriminator-value">
                <xsl:with-param name="root" select="$root"/>
              </xsl:call-template>
            </xsl:attribute>
          </xsl:if>
        </inheritance-child>
      </xsl:if>
      <xsl:if test="($collection != '' and $collection != @short-name) or @repository-class or @document-kind">
        <orm-attributes>
          <xsl:if test="@document-kind">
            <attribute name="document-kind"><xsl:value-of select="@document-kind"/></attribute>
          </xsl:if>
          <xsl:if test="@root-class">
            <attribute name="root-class"><xsl:value-of select="@root-class"/></attribute>
          </xsl:if>
          <xsl:if test="@bucket-name">
            <attribute name="bucket-name"><xsl:value-of select="@bucket-name"/></attribute>
          </xsl:if>
          <xsl:if test="$collection != '' and $collection != @short-name">
            <attribute name="collection"><xsl:value-of select="$collection"/></attribute>
          </xsl:if>
          <xsl:if test="@repository-class">
            <attribute name="repository-class"><xsl:value-of select="@repository-class"/></attribute>
          </xsl:if>
        </orm-attributes>
      </xsl:if>
    </entity>
  </xsl:template>

  <!-- The value of the current class in its root's map, else the ODM's default: the class name. -->
  <xsl:template name="discriminator-value">
    <xsl:param name="root"/>
    <xsl:variable name="mapped" select="$root/discriminator-map[@class = current()/@name]"/>
    <xsl:choose>
      <xsl:when test="$mapped"><xsl:value-of select="$mapped[1]/@value"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="@name"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A field: an id is typed "id" under the AUTO strategy, else by its type, else "int" when it
       increments and "custom_id" otherwise; a field without type is typed from its property's
       declared PHP type (template "property-typed"), else a string. -->
  <xsl:template match="field" mode="field">
    <xsl:variable name="strategy" select="translate(concat(@strategy, substring('auto', 1, 4 * not(@strategy))), $lower, $upper)"/>
    <xsl:variable name="given">
      <xsl:choose>
        <xsl:when test="@id = 'true' and $strategy = 'AUTO'">id</xsl:when>
        <xsl:when test="@type"><xsl:value-of select="@type"/></xsl:when>
        <xsl:when test="@id = 'true' and $strategy = 'INCREMENT'">int</xsl:when>
        <xsl:when test="@id = 'true'">custom_id</xsl:when>
        <xsl:otherwise>
          <xsl:call-template name="property-typed">
            <xsl:with-param name="class" select="concat(@declared-in, substring(../@name, 1, 1000 * not(@declared-in)))"/>
            <xsl:with-param name="property" select="string(@name)"/>
          </xsl:call-template>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <field name="{@name}" description="" type="{concat($types[@name = $given]/@to, substring($given, 1, 1000 * not($types[@name = $given])))}">
      <xsl:if test="@id = 'true'">
        <xsl:attribute name="required">true</xsl:attribute>
        <xsl:attribute name="primary">true</xsl:attribute>
        <xsl:if test="$strategy = 'INCREMENT'">
          <xsl:attribute name="auto-increment">true</xsl:attribute>
        </xsl:if>
      </xsl:if>
      <xsl:if test="@db-name and @db-name != @name">
        <orm-attributes>
          <attribute name="name"><xsl:value-of select="@db-name"/></attribute>
        </orm-attributes>
      </xsl:if>
    </field>
  </xsl:template>

  <!-- The type of a field whose mapping gives none, as the ODM's class metadata infers it from the
       declared type of PROPERTY in CLASS (its own declaration, else a trait's or a parent's that is
       not private, as PHP's reflection finds it): int, bool, float and string as they are, array a
       hash, DateTime a date, DateTimeImmutable a date_immutable, a backed enum its backing type;
       else (no type, a union, another class) a string. -->
  <xsl:template name="property-typed">
    <xsl:param name="class"/>
    <xsl:param name="property"/>
    <xsl:for-each select="$merged-root">
      <xsl:variable name="own" select="key('declaration', $class)[1]/property[@name = $property]"/>
      <xsl:variable name="holder">
        <xsl:if test="not($own)">
          <xsl:call-template name="property-holder">
            <xsl:with-param name="class" select="$class"/>
            <xsl:with-param name="property" select="$property"/>
          </xsl:call-template>
        </xsl:if>
      </xsl:variable>
      <xsl:variable name="declared" select="($own | key('declaration', string($holder))[1]/property[@name = $property])[1]"/>
      <xsl:variable name="class-type" select="string($declared/@type)"/>
      <xsl:variable name="scalar" select="string($declared/@scalar)"/>
      <xsl:variable name="backing" select="string(key('declaration', $class-type)[@type = 'enum'][1]/@backing)"/>
      <xsl:choose>
        <xsl:when test="$backing = 'int' or $backing = 'string'"><xsl:value-of select="$backing"/></xsl:when>
        <xsl:when test="$class-type = 'DateTime'">date</xsl:when>
        <xsl:when test="$class-type = 'DateTimeImmutable'">date_immutable</xsl:when>
        <xsl:when test="$scalar = 'array'">hash</xsl:when>
        <xsl:when test="$scalar != ''"><xsl:value-of select="$scalar"/></xsl:when>
        <xsl:otherwise>string</xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <!-- Relations .................................................................................... -->

  <!-- The reference of the target that maps the other side. -->
  <xsl:template name="other-side">
    <xsl:param name="association"/>
    <xsl:for-each select="$first-class">
      <xsl:variable name="target" select="key('expanded', $association/@target)"/>
      <xsl:choose>
        <xsl:when test="$association/@inversed-by">
          <xsl:copy-of select="$target/association[@name = $association/@inversed-by][1]"/>
        </xsl:when>
        <xsl:otherwise>
          <xsl:copy-of select="$target/association[@mapped-by = $association/@name and @target = $association/../@name][1]"/>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <xsl:template match="association" mode="relation">
    <xsl:variable name="other-tree">
      <xsl:call-template name="other-side">
        <xsl:with-param name="association" select="."/>
      </xsl:call-template>
    </xsl:variable>
    <xsl:variable name="other" select="exsl:node-set($other-tree)/association"/>
    <association from="\{../@name}" to="\{@target}" caption="" description="" inverse-alias="{@name}"
                 owner-alias="{concat($other/@name, substring(@inversed-by, 1, 1000 * not($other)))}"
                 many-owner="{not($other/@kind = 'ReferenceOne')}" many-inverse="{@kind = 'ReferenceMany'}">
      <xsl:if test="@store-as or @cascade">
        <orm-attributes>
          <xsl:if test="@store-as">
            <attribute name="storeAs"><xsl:value-of select="@store-as"/></attribute>
          </xsl:if>
          <xsl:if test="@cascade">
            <attribute name="cascade"><xsl:value-of select="concat('[', @cascade, ']')"/></attribute>
          </xsl:if>
        </orm-attributes>
      </xsl:if>
    </association>
  </xsl:template>

  <xsl:template match="embedded" mode="relation">
    <embedded from="\{../@name}" to="\{@class}" caption="" owner-alias="" inverse-alias="{@name}" description=""
              many="{@many = 'true'}"/>
  </xsl:template>

  <!-- Problems ..................................................................................... -->

  <!-- What names a class that is not mapped as it must be is left out with one warning line naming
       the mapping's file and line; a member a superclass lends is told once, for the superclass. A
       warning's kind is the construct of the diagram left out (a reference that maps its other side
       is none; LEFT-OUT false for a member drawn all the same). -->
  <xsl:key name="lent" match="/class/*[@declared-in]" use="concat(@declared-in, '::', @name)"/>

  <xsl:template name="member-warning">
    <xsl:param name="class"/>
    <xsl:param name="kind"/>
    <xsl:param name="text"/>
    <xsl:param name="left-out" select="true()"/>
    <xsl:if test="not(@declared-in) or generate-id() = generate-id(key('lent', concat(@declared-in, '::', @name))[1])">
      <warning>
        <xsl:choose>
          <xsl:when test="not($left-out)"/>
          <xsl:when test="self::embedded"><xsl:attribute name="kind">embedded</xsl:attribute></xsl:when>
          <xsl:when test="not(@mapped-by or @repository-method)"><xsl:attribute name="kind">association</xsl:attribute></xsl:when>
        </xsl:choose>
        <xsl:attribute name="text">
          <xsl:value-of select="concat('Warning: ', $kind, ' [', concat(@declared-in, substring($class/@name, 1, 1000 * not(@declared-in))), '::', @name, '] ', $text, ' (')"/>
          <xsl:call-template name="member-where"><xsl:with-param name="class" select="$class"/></xsl:call-template>
          <xsl:text>)</xsl:text>
        </xsl:attribute>
      </warning>
    </xsl:if>
  </xsl:template>

  <!-- The owning reference NAME of a class or of its parent documents, as a copy. -->
  <xsl:template name="owning-reference">
    <xsl:param name="class"/>
    <xsl:param name="name"/>
    <xsl:for-each select="$first-class">
      <xsl:variable name="found" select="key('expanded', $class)"/>
      <xsl:choose>
        <xsl:when test="$found/association[@name = $name and not(@mapped-by or @repository-method)]">
          <xsl:copy-of select="$found/association[@name = $name and not(@mapped-by or @repository-method)][1]"/>
        </xsl:when>
        <xsl:when test="$found/@parent-entity">
          <xsl:call-template name="owning-reference">
            <xsl:with-param name="class" select="string($found/@parent-entity)"/>
            <xsl:with-param name="name" select="$name"/>
          </xsl:call-template>
        </xsl:when>
      </xsl:choose>
    </xsl:for-each>
  </xsl:template>

  <xsl:template match="class" mode="problems">
    <xsl:variable name="class" select="."/>
    <xsl:for-each select="association[@target and not(key('expanded', @target)/@kind = 'entity')]">
      <xsl:call-template name="member-warning">
        <xsl:with-param name="class" select="$class"/>
        <xsl:with-param name="kind" select="'Reference'"/>
        <xsl:with-param name="text" select="concat('targets [', @target, '], which no MongoDbOdm mapping maps as a document: left out')"/>
      </xsl:call-template>
    </xsl:for-each>
    <!-- A reference with mappedBy is drawn through the owning reference it names, under the name
         that reference's inversedBy gives; one that no owning reference names is not drawn. -->
    <xsl:for-each select="association[@mapped-by][key('expanded', @target)/@kind = 'entity']">
      <xsl:variable name="owning-tree">
        <xsl:call-template name="owning-reference">
          <xsl:with-param name="class" select="string(@target)"/>
          <xsl:with-param name="name" select="string(@mapped-by)"/>
        </xsl:call-template>
      </xsl:variable>
      <xsl:variable name="owning" select="exsl:node-set($owning-tree)/association[1]"/>
      <xsl:choose>
        <xsl:when test="not($owning)">
          <xsl:call-template name="member-warning">
            <xsl:with-param name="class" select="$class"/>
            <xsl:with-param name="kind" select="'Reference'"/>
            <xsl:with-param name="text" select="concat('is mapped by [', @target, '::', @mapped-by, '], which is no owning reference of [', @target,
                                                       ']: it is not drawn')"/>
          </xsl:call-template>
        </xsl:when>
        <xsl:when test="$owning/@inversed-by and $owning/@inversed-by != @name">
          <xsl:call-template name="member-warning">
            <xsl:with-param name="class" select="$class"/>
            <xsl:with-param name="kind" select="'Reference'"/>
            <xsl:with-param name="text" select="concat('is mapped by [', @target, '::', @mapped-by, '], whose inversedBy names [', $owning/@inversed-by,
                                                       ']: one association is drawn for that reference, named ', $owning/@inversed-by)"/>
          </xsl:call-template>
        </xsl:when>
        <!-- Without inversedBy the first reference of the class mapped by it names the association. -->
        <xsl:when test="not($owning/@inversed-by)">
          <xsl:variable name="first" select="$class/association[@mapped-by = current()/@mapped-by and @target = current()/@target][1]"/>
          <xsl:if test="generate-id($first) != generate-id(.)">
            <xsl:call-template name="member-warning">
              <xsl:with-param name="class" select="$class"/>
              <xsl:with-param name="kind" select="'Reference'"/>
              <xsl:with-param name="text" select="concat('is mapped by [', @target, '::', @mapped-by, '], as [', $class/@name, '::', $first/@name,
                                                         '] is: one association is drawn for that reference, named ', $first/@name)"/>
            </xsl:call-template>
          </xsl:if>
        </xsl:when>
      </xsl:choose>
    </xsl:for-each>
    <!-- An owning reference's inversedBy that names no reference of the target is drawn as the name
         of the target's side all the same. -->
    <xsl:for-each select="association[@inversed-by and not(@mapped-by or @repository-method)][key('expanded', @target)/@kind = 'entity']">
      <xsl:variable name="found">
        <xsl:call-template name="has-inverse-side">
          <xsl:with-param name="class" select="string(@target)"/>
          <xsl:with-param name="name" select="string(@inversed-by)"/>
          <xsl:with-param name="owner" select="string($class/@name)"/>
          <xsl:with-param name="mapped-by" select="string(@name)"/>
        </xsl:call-template>
      </xsl:variable>
      <xsl:if test="$found = ''">
        <xsl:call-template name="member-warning">
          <xsl:with-param name="class" select="$class"/>
          <xsl:with-param name="kind" select="'Reference'"/>
          <xsl:with-param name="left-out" select="false()"/>
          <xsl:with-param name="text" select="concat('names [', @target, '::', @inversed-by, '] in its inversedBy, which is no reference of [', @target,
                                                     ']: its side of [', @target, '] is drawn under that name')"/>
        </xsl:call-template>
      </xsl:if>
    </xsl:for-each>
    <xsl:for-each select="association[not(@target) and not(@mapped-by or @repository-method)] | embedded[not(@class)]">
      <xsl:call-template name="member-warning">
        <xsl:with-param name="class" select="$class"/>
        <xsl:with-param name="kind" select="concat(substring('Reference', 1, 9 * boolean(self::association)), substring('Embed', 1, 5 * boolean(self::embedded)))"/>
        <xsl:with-param name="text" select="'names no target document: left out'"/>
      </xsl:call-template>
    </xsl:for-each>
    <xsl:for-each select="embedded[@class and not(key('expanded', @class)/@kind = 'embeddable')]">
      <xsl:call-template name="member-warning">
        <xsl:with-param name="class" select="$class"/>
        <xsl:with-param name="kind" select="'Embed'"/>
        <xsl:with-param name="text" select="concat('names [', @class, '], which no MongoDbOdm mapping maps as an embedded document: left out')"/>
      </xsl:call-template>
    </xsl:for-each>
    <!-- A map names classes of its class's kind: documents, or embedded documents. -->
    <xsl:for-each select="discriminator-map[not(key('expanded', @class)/@kind = $class/@kind)]">
      <warning kind="inheritance">
        <xsl:attribute name="text">
          <xsl:value-of select="concat('Warning: The discriminator map of [', $class/@name, '] names [', @class, '], which no MongoDbOdm mapping maps as ',
                                       substring('a document', 1, 10 * ($class/@kind = 'entity')), substring('an embedded document', 1, 20 * ($class/@kind != 'entity')), ': left out (')"/>
          <xsl:call-template name="where">
            <xsl:with-param name="file" select="$class/@file"/>
            <xsl:with-param name="line" select="$class/@line"/>
          </xsl:call-template>
          <xsl:text>)</xsl:text>
        </xsl:attribute>
      </warning>
    </xsl:for-each>
  </xsl:template>
</xsl:stylesheet>
